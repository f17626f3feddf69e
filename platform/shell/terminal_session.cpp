#include "platform/shell/terminal_session.h"

#include "platform/machine.h"
#include "platform/shell/programs.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/terminal_bridge.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace korvex {

namespace {

// A poll of the terminal that finds no output for this long counts as the program waiting, and
// the next key is read. Once a window's input is live the key read itself sleeps until input
// comes, for a bounded while, so the terminal is then only looked at: a program at rest on the
// terminal wakes the bridge no more often than a waiting desktop does, a key reaches it at once,
// and its output shows within the bound, less than a frame; the answer to a key (its echo) is
// waited for as before, so typing shows at once. While a program floods the screen a
// key is still read after every few buffers of output (each buffer may scroll the screen
// hundreds of times), so a key such as Ctrl+C arrives at once.
constexpr int kQuietMs = 10;
constexpr int kBusyPassesPerKey = 4;
// What a program wrote just before it ended is still taken, up to this many buffers.
constexpr int kMostFinalPasses = 64;
// How long a program may take to end after the hangup before it is killed.
constexpr int kHangupGraceMs = 2000;

// The child on the terminal and the terminal's master side. Whatever way the caller leaves (the
// program ended, the PC powered off), the child is not left behind: it gets a hangup, then, if
// it ignores that, a kill, and it is reaped.
class ChildOnTerminal {
public:
    ChildOnTerminal(pid_t pid, int master) : m_pid(pid), m_master(master) {}
    ~ChildOnTerminal() {
        if (!m_status) {
            HangUp();
        }
        ::close(m_master);
    }
    ChildOnTerminal(const ChildOnTerminal&) = delete;
    ChildOnTerminal& operator=(const ChildOnTerminal&) = delete;

    int Master() const { return m_master; }
    // True once the child has ended.
    bool Ended() {
        int status = 0;
        if (!m_status && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
        }
        return m_status.has_value();
    }
    int ExitCode() const { return m_status ? ExitCodeOfStatus(*m_status) : kExitCannotRun; }

private:
    void HangUp() {
        // The child leads its own session, so the whole process group gets the signal.
        ::kill(-m_pid, SIGHUP);
        ::kill(-m_pid, SIGCONT);
        for (int waited = 0; waited < kHangupGraceMs && !Ended(); waited += kQuietMs) {
            ::poll(nullptr, 0, kQuietMs);
        }
        if (!Ended()) {
            ::kill(-m_pid, SIGKILL);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_status = status;
        }
    }

    pid_t m_pid;
    int m_master;
    std::optional<int> m_status;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> TerminalEnvironment(Machine& machine) {
    std::vector<std::string> environment;
    for (std::string& entry :
         ChildEnvironment(ProcessEnvironment(), machine.Drives(), machine.ConsolePath())) {
        if (entry.rfind("TERM=", 0) != 0 && entry.rfind("LINES=", 0) != 0 &&
            entry.rfind("COLUMNS=", 0) != 0) {
            environment.push_back(std::move(entry));
        }
    }
    environment.emplace_back("TERM=xterm");
    return environment;
}

enum class TerminalOutput { None, Some, Closed };

// Reads one buffer of what the program wrote into the emulator and draws it. One a pass: a
// program that writes faster than the emulator takes it must not keep the pass from ending, or
// the keyboard (and the power-off) would never be heard.
TerminalOutput TakeOutput(int master, TerminalEmulator& emulator, Machine& machine) {
    TerminalOutput result = TerminalOutput::None;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(master, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (got > 0) {
        emulator.Feed(std::string_view(buffer, static_cast<size_t>(got)));
        result = TerminalOutput::Some;
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        result = TerminalOutput::Closed; // EIO: every slave side is closed
    }
    emulator.DrawInto(machine.State().text);
    return result;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
            ::poll(nullptr, 0, 1);
            continue;
        }
        if (written <= 0) {
            return; // the program is gone; its end is noticed by the loop
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// The pass loop: output into the screen, keys out of the keyboard, until the program ends.
int Converse(Machine& machine, ChildOnTerminal& child, TerminalEmulator& emulator) {
    bool closed = false;
    bool key_sent = false;
    int busy = 0;
    for (;;) {
        TerminalOutput output = TerminalOutput::None;
        const int quiet_ms = machine.KeyReadsWait() && !key_sent ? 0 : kQuietMs;
        key_sent = false;
        if (!closed) {
            pollfd ready{child.Master(), POLLIN, 0};
            if (::poll(&ready, 1, quiet_ms) > 0) {
                output = TakeOutput(child.Master(), emulator, machine);
                closed = output == TerminalOutput::Closed;
            }
        } else {
            ::poll(nullptr, 0, quiet_ms);
        }
        if (child.Ended()) {
            // What it wrote just before it ended is still shown (within bounds: a process it
            // left behind may go on writing).
            for (int pass = 0; !closed && pass < kMostFinalPasses; ++pass) {
                closed = TakeOutput(child.Master(), emulator, machine) != TerminalOutput::Some;
            }
            return child.ExitCode();
        }
        if (output != TerminalOutput::Some || ++busy >= kBusyPassesPerKey) {
            busy = 0;
            std::string key = machine.ReadKey();
            if (!key.empty() && !closed) {
                WriteAll(child.Master(), emulator.KeyBytes(key));
                key_sent = true;
            }
        }
    }
}

// Whether the child got as far as its program: the pipe closes on a successful exec, or brings
// the exec's errno. A program the host cannot start (its interpreter missing, a foreign binary)
// is thus told apart from one that ran and ended with the same code.
bool ExecFailed(int report_fd) {
    int child_errno = 0;
    ssize_t got = 0;
    while ((got = ::read(report_fd, &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
    }
    ::close(report_fd);
    return got == sizeof child_errno;
}

void Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<std::string> FindHostExecutable(const std::string& name) {
    auto runnable = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               ::access(path.c_str(), X_OK) == 0;
    };
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos) {
        return runnable(name) ? std::optional<std::string>(name) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (runnable(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

namespace {

struct StartedChild {
    pid_t pid = -1; // -1: the host could not start the program
    int master = -1;
};

// Forks the program onto a new pseudo-terminal of the text screen's size. A child whose exec
// failed is reaped here.
StartedChild StartOnTerminal(const HostCommand& command, std::vector<char*>& argv,
                             std::vector<char*>& envp, int output_fd) {
    const std::string& program = command.program;
    const char* folder = command.folder.empty() ? nullptr : command.folder.c_str();
    int report[2] = {-1, -1};
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return {};
    }
    winsize size{kTextRows, kTextColumns, 0, 0};
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        // In the child only async-signal-safe calls: everything was prepared before.
        if (output_fd >= 0) {
            ::dup2(output_fd, STDOUT_FILENO);
        }
        if (folder != nullptr && ::chdir(folder) != 0) {
            const int chdir_errno = errno;
            (void)!::write(report[1], &chdir_errno, sizeof chdir_errno);
            ::_exit(kExitCannotRun);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        const int exec_errno = errno;
        (void)!::write(report[1], &exec_errno, sizeof exec_errno);
        ::_exit(kExitCannotRun);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return {};
    }
    if (ExecFailed(report[0])) {
        Reap(pid);
        ::close(master);
        return {};
    }
    return {pid, master};
}

} // namespace

int RunOnTerminal(Machine& machine, const HostCommand& command,
                  const std::optional<std::string>& stdout_file) {
    machine.Drives().SyncHostFolder();
    std::vector<std::string> words = command.words;
    std::vector<std::string> environment = TerminalEnvironment(machine);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(environment);
    int output_fd = -1;
    if (stdout_file) {
        output_fd = ::open(stdout_file->c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (output_fd < 0) {
            return kExitCannotRun;
        }
    }
    auto emulator = MakeTerminalEmulator(machine.State().text);
    if (!emulator->ShowsOutput()) {
        machine.Print(std::string(messages::kNoOutputWithoutVterm) + "\n");
    }
    StartedChild started = StartOnTerminal(command, argv, envp, output_fd);
    if (output_fd >= 0) {
        ::close(output_fd);
    }
    if (started.pid < 0) {
        machine.Print(std::string(messages::kCannotRun) + "\n");
        return kExitCannotRun;
    }
    ::fcntl(started.master, F_SETFL, ::fcntl(started.master, F_GETFL) | O_NONBLOCK);
    ChildOnTerminal child(started.pid, started.master);
    return Converse(machine, child, *emulator);
}

} // namespace korvex
