#include "platform/console/console_file.h"

#include "platform/video/vga_palette.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

namespace korvex {

namespace {

void InitialiseConsole(ConsoleState& state) {
    // The file is zero-filled; placement-new the atomics' storage is not needed for lock-free
    // integers, whose all-zero bytes are the value 0.
    state.magic = kConsoleMagic;
    state.layout_version = kConsoleLayoutVersion;
    state.size_bytes = sizeof(ConsoleState);
    state.video_mode = static_cast<uint8_t>(VideoMode::Text);
    LoadDefaultPalette(state.palette);
    for (auto& cell : state.text.cells) {
        cell = {' ', 0x07};
    }
    state.text.cursor_row = 1;
    state.text.cursor_column = 1;
    state.text.cursor_visible = 1;
    state.text.attribute = 0x07;
    state.mouse.min_x = 0;
    state.mouse.max_x = 639;
    state.mouse.min_y = 0;
    state.mouse.max_y = 199;
    state.clock.step_ms = 1;
}

bool IsConsole(const ConsoleState& state) {
    return state.magic == kConsoleMagic && state.layout_version == kConsoleLayoutVersion &&
           state.size_bytes == sizeof(ConsoleState);
}

ErrorCode FromErrno(int error) {
    switch (error) {
    case ENOENT:
        return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
        return ErrorCode::PermissionDenied;
    case ENOSPC:
        return ErrorCode::DiskFull;
    default:
        return ErrorCode::DeviceIoError;
    }
}

Result<ConsoleState*> MapFile(int fd) {
    void* memory = mmap(nullptr, sizeof(ConsoleState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        return FromErrno(errno);
    }
    return static_cast<ConsoleState*>(memory);
}

// Attaches to the console at path; nothing when no file is there.
std::optional<Result<MappedConsole>> Attach(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return Result<MappedConsole>(FromErrno(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<size_t>(info.st_size) != sizeof(ConsoleState)) {
        close(fd);
        return Result<MappedConsole>(ErrorCode::BadFileName);
    }
    Result<ConsoleState*> state = MapFile(fd);
    close(fd);
    if (!state) {
        return Result<MappedConsole>(state.Error());
    }
    if (!IsConsole(*state.Value())) {
        UnmapConsole(state.Value());
        return Result<MappedConsole>(ErrorCode::BadFileName);
    }
    return Result<MappedConsole>(MappedConsole{state.Value(), false});
}

// Makes a console beside path under a temporary name, ready to use, and only then gives it the
// name: a process that attaches at the same moment finds no file or a whole console, never a
// half-made one. Nothing when another process named its console first.
std::optional<Result<MappedConsole>> Create(const std::string& path,
                                            const ConsolePreparer& prepare) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Result<MappedConsole>(FromErrno(errno));
    }
    auto fail = [&](ErrorCode code) {
        close(fd);
        unlink(temporary.c_str());
        return Result<MappedConsole>(code);
    };
    if (ftruncate(fd, sizeof(ConsoleState)) != 0) {
        return fail(FromErrno(errno));
    }
    Result<ConsoleState*> state = MapFile(fd);
    if (!state) {
        return fail(state.Error());
    }
    InitialiseConsole(*state.Value());
    if (prepare && !prepare(*state.Value())) {
        UnmapConsole(state.Value());
        return fail(ErrorCode::IllegalFunctionCall);
    }
    close(fd);
    int named = link(temporary.c_str(), path.c_str());
    int error = errno;
    if (named != 0 && error != EEXIST) {
        // A file system without hard links: the name is taken over, which a console that
        // appeared there at this very moment would lose.
        named = rename(temporary.c_str(), path.c_str());
        error = errno;
    }
    unlink(temporary.c_str());
    if (named != 0) {
        UnmapConsole(state.Value());
        if (error == EEXIST) {
            return std::nullopt;
        }
        return Result<MappedConsole>(FromErrno(error));
    }
    return Result<MappedConsole>(MappedConsole{state.Value(), true});
}

} // namespace

Result<MappedConsole> MapConsole(const std::string& path, const ConsolePreparer& prepare) {
    // Attach or create; a console made by another process in between is attached to.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (auto attached = Attach(path)) {
            return std::move(*attached);
        }
        if (auto created = Create(path, prepare)) {
            return std::move(*created);
        }
    }
    return ErrorCode::DeviceIoError;
}

void UnmapConsole(ConsoleState* state) {
    if (state != nullptr) {
        munmap(state, sizeof(ConsoleState));
    }
}

std::string NewConsolePath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime != nullptr && *runtime != '\0' ? runtime : "/tmp";
    std::string pattern = folder + "/korvex-console-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        close(fd);
        unlink(pattern.c_str()); // MapConsole creates it anew under this name
    }
    return pattern;
}

} // namespace korvex
