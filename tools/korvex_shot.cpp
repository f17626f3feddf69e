/*
 * Takes a picture of a session's screen through its console file, without taking part in the
 * session. ShotCommand checks the shot name, lets ReadOnlyConsole map and check the file, and
 * passes the mapped state to WriteShot. Each stage that fails prints one message and ends with
 * status 1, so WriteShot only sees a state whose size, magic and version matched.
 */
#include "tools/korvex_shot.h"

#include "platform/console/console_layout.h"
#include "platform/video/shots.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvex {
namespace {

// A console file mapped for reading only: a shot never changes the session it looks at.
class ReadOnlyConsole {
public:
    // Construction does not throw on a bad file; the caller must find Error() empty before using
    // State().
    explicit ReadOnlyConsole(const std::string& path) { Map(path); }
    ~ReadOnlyConsole() {
        if (m_state != nullptr) {
            munmap(const_cast<ConsoleState*>(m_state), sizeof(ConsoleState));
        }
    }
    // A copy would unmap the same memory a second time.
    ReadOnlyConsole(const ReadOnlyConsole&) = delete;
    ReadOnlyConsole& operator=(const ReadOnlyConsole&) = delete;

    const ConsoleState* State() const { return m_state; }
    const std::string& Error() const { return m_error; }

private:
    void Map(const std::string& path) {
        // Non-blocking, so that a named pipe given by mistake cannot hang the tool.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            m_error = std::strerror(errno);
            return;
        }
        struct stat info {};
        // The exact size is checked before mapping because reading a mapped page beyond the file's
        // end raises SIGBUS. An empty file is refused here too.
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<size_t>(info.st_size) != sizeof(ConsoleState)) {
            m_error = "not a console file (wrong kind or size)";
            close(fd);
            return;
        }
        // MAP_SHARED shows the screen as the running session writes it to the file.
        void* memory = mmap(nullptr, sizeof(ConsoleState), PROT_READ, MAP_SHARED, fd, 0);
        // The mapping outlives the descriptor, so one close serves both success and failure.
        close(fd);
        if (memory == MAP_FAILED) {
            m_error = std::strerror(errno);
            return;
        }
        // Set before the header check so that the destructor also unmaps a refused file. State()
        // can therefore be non-null while Error() is set.
        m_state = static_cast<const ConsoleState*>(memory);
        if (m_state->magic != kConsoleMagic || m_state->layout_version != kConsoleLayoutVersion ||
            m_state->size_bytes != sizeof(ConsoleState)) {
            m_error = "not a console of this version";
        }
    }

    const ConsoleState* m_state = nullptr;
    std::string m_error;
};

// Words the codes in terms of a shot; any other code is shown by its number.
std::string ShotErrorText(ErrorCode code) {
    switch (code) {
    case ErrorCode::IllegalFunctionCall:
        return "the console is in an unknown video mode";
    case ErrorCode::PathNotFound:
        return "the shots folder cannot be found or made";
    case ErrorCode::PermissionDenied:
        return "permission denied";
    case ErrorCode::DiskFull:
        return "disk full";
    default:
        return "error " + std::to_string(ErrorNumber(code));
    }
}

} // namespace

int ShotCommand(const std::string& console_path, const std::string& name) {
    // Comes first, so a name such as "../x" is refused before the console is opened or a folder is
    // touched.
    if (!IsSafeShotName(name)) {
        std::fprintf(stderr,
                     "korvex shot: bad shot name \"%s\": use up to 64 letters, digits, '-', '_' "
                     "and '.', not starting with '.'\n",
                     name.c_str());
        return 1;
    }
    const ReadOnlyConsole console(console_path);
    if (!console.Error().empty()) {
        std::fprintf(stderr, "korvex shot: %s: %s\n", console_path.c_str(),
                     console.Error().c_str());
        return 1;
    }
    const std::string folder = ShotsFolder();
    const Status status = WriteShot(*console.State(), folder, name);
    if (!status.Ok()) {
        std::fprintf(stderr, "korvex shot: cannot write %s into %s: %s\n", name.c_str(),
                     folder.c_str(), ShotErrorText(status.Error()).c_str());
        return 1;
    }
    return 0;
}

} // namespace korvex
