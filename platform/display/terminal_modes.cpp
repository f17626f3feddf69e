#include "platform/display/terminal_modes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korvex {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What a signal handler needs to give the terminal back. A handler can reach nothing but
// static storage, so this is the one file-level state of the display: it is written before the
// handlers are installed and only read while they are.
struct TakenTerminal {
    std::atomic<int> taken{0};
    termios original{};
    int error_output = -1; // standard error as it was found
    int messages = -1;     // the file standard error goes to meanwhile
    bool at_exit = false;  // given back at exit too, should the display not end before
    struct sigaction previous[kSignalCount] {};
};
TakenTerminal g_terminal; // NOLINT: reachable from signal handlers only this way

bool WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= size_t(written);
    }
    return true;
}

// What the session's programs wrote to standard error while the terminal showed the picture
// would have scribbled over it: it goes to a file of its own meanwhile, and is copied to standard
// error when the terminal is back. The programs started meanwhile inherit the file.
void SetMessagesAside() {
    int messages = open("/tmp", O_TMPFILE | O_RDWR | O_APPEND | O_CLOEXEC, 0600);
    int error_output = messages >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    if (error_output < 0 || dup2(messages, STDERR_FILENO) < 0) {
        if (messages >= 0) {
            close(messages);
        }
        if (error_output >= 0) {
            close(error_output);
        }
        return;
    }
    g_terminal.messages = messages;
    g_terminal.error_output = error_output;
}

// Async-signal-safe: dup2, pread, write, close.
void PutMessagesBack() {
    if (g_terminal.error_output < 0) {
        return;
    }
    dup2(g_terminal.error_output, STDERR_FILENO);
    char buffer[4096];
    off_t at = 0;
    ssize_t got = 0;
    while ((got = pread(g_terminal.messages, buffer, sizeof buffer, at)) > 0) {
        WriteAll(STDERR_FILENO, buffer, size_t(got));
        at += got;
    }
    close(g_terminal.messages);
    close(g_terminal.error_output);
    g_terminal.messages = -1;
    g_terminal.error_output = -1;
}

// Async-signal-safe: write, tcsetattr and what PutMessagesBack calls.
void GiveBack() {
    if (g_terminal.taken.exchange(0) == 0) {
        return;
    }
    std::string_view restore = TerminalRestoreSequence();
    WriteAll(STDOUT_FILENO, restore.data(), restore.size());
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_terminal.original);
    PutMessagesBack();
}

void RestoreHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kEndingSignals[i], &g_terminal.previous[i], nullptr);
    }
}

// Gives the terminal back, then lets the signal do what it did before: the handler that was
// there (a sanitizer's report of a crash, say) or the default, which ends the process. A fault
// raised by the processor happens again when the handler returns; any other signal is raised
// anew.
void AtEndingSignal(int signal, siginfo_t* info, void*) {
    int saved_errno = errno;
    GiveBack();
    for (int i = 0; i < kSignalCount; ++i) {
        if (kEndingSignals[i] == signal) {
            sigaction(signal, &g_terminal.previous[i], nullptr);
        }
    }
    bool fault = (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL) &&
                 info != nullptr && info->si_code > 0;
    if (!fault) {
        raise(signal);
    }
    errno = saved_errno;
}

} // namespace

bool StandardStreamsAreTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

std::optional<std::string> EnterTerminalModes() {
    if (!StandardStreamsAreTerminal()) {
        return "standard input and output are not a terminal";
    }
    if (g_terminal.taken.load() != 0) {
        return "the terminal is taken over already";
    }
    if (tcgetattr(STDIN_FILENO, &g_terminal.original) != 0) {
        return std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    }
    termios raw = g_terminal.original;
    raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    struct sigaction ending {};
    ending.sa_sigaction = AtEndingSignal;
    ending.sa_flags = SA_SIGINFO;
    sigemptyset(&ending.sa_mask);
    // A signal the program was started to ignore (nohup's hang-up) stays ignored.
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kEndingSignals[i], nullptr, &g_terminal.previous[i]);
        if (g_terminal.previous[i].sa_handler != SIG_IGN) {
            sigaction(kEndingSignals[i], &ending, nullptr);
        }
    }
    g_terminal.taken.store(1);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        std::string problem =
            std::string("cannot set the terminal's modes: ") + std::strerror(errno);
        g_terminal.taken.store(0);
        RestoreHandlers();
        return problem;
    }
    SetMessagesAside();
    if (!g_terminal.at_exit) {
        g_terminal.at_exit = std::atexit(LeaveTerminalModes) == 0;
    }
    std::string_view setup = TerminalSetupSequence();
    WriteAll(STDOUT_FILENO, setup.data(), setup.size());
    return std::nullopt;
}

void LeaveTerminalModes() {
    if (g_terminal.taken.load() == 0) {
        return;
    }
    GiveBack();
    RestoreHandlers();
}

TerminalSize CurrentTerminalSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return kTextModeSize;
    }
    return {size.ws_col, size.ws_row};
}

bool WriteToTerminal(std::string_view bytes) {
    return WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

} // namespace korvex
