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

} // namespace

Result<MappedConsole> MapConsole(const std::string& path) {
    MappedConsole mapped;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        mapped.created = true;
        if (ftruncate(fd, sizeof(ConsoleState)) != 0) {
            int error = errno;
            close(fd);
            return FromErrno(error);
        }
    } else if (errno == EEXIST) {
        fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) {
        return FromErrno(errno);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || static_cast<size_t>(info.st_size) != sizeof(ConsoleState)) {
        close(fd);
        return ErrorCode::BadFileName;
    }
    void* memory = mmap(nullptr, sizeof(ConsoleState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (memory == MAP_FAILED) {
        return FromErrno(errno);
    }
    mapped.state = static_cast<ConsoleState*>(memory);
    if (mapped.created) {
        InitialiseConsole(*mapped.state);
    } else if (!IsConsole(*mapped.state)) {
        UnmapConsole(mapped.state);
        return ErrorCode::BadFileName;
    }
    return mapped;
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
        unlink(pattern.c_str()); // MapConsole creates it anew, exclusively
    }
    return pattern;
}

} // namespace korvex
