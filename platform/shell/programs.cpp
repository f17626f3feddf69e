/*
 * Resolves a command word to a file on the drives and runs the system's own programs as child
 * processes. FindProgram tries the names from ProgramCandidates in order and sorts the first
 * usable file into batch, own or host. RunOwnProgram then builds the argument and environment
 * arrays, spawns the file, waits for it, and turns the wait status into an exit code. The
 * environment is how a child learns the caller's console and drive roots.
 */
#include "platform/shell/programs.h"

#include "platform/machine.h"
#include "platform/shell/command_line.h"
#include "platform/shell/program_marker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// POSIX has the program declare this itself; no header is obliged to.
extern char** environ;

namespace korvex {

namespace {

// Changes A to Z only and ignores the locale, so code page 437 bytes above 127 stay as they are.
std::string LowerText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
    return lower;
}

// Looks at the name part alone, so a dot in a folder does not count. "C:\ZUL\MUNO.EXE" gives
// "exe", "A.B.TXT" gives "txt", and both "README" and "README." give an empty text.
std::string Extension(std::string_view word) {
    const std::string name = SplitFolderAndName(word).name;
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : LowerText(name.substr(dot + 1));
}

bool IsRegularFile(const std::string& host_path) {
    struct stat info {};
    return ::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::vector<std::string> ProgramCandidates(std::string_view word) {
    // Any dot in the name counts, even a trailing one, and then nothing is appended.
    if (SplitFolderAndName(word).name.find('.') != std::string_view::npos) {
        return {std::string(word)};
    }
    return {std::string(word) + ".exe", std::string(word) + ".com", std::string(word) + ".bat"};
}

std::optional<FoundProgram> FindProgram(const DosDrives& drives, std::string_view word) {
    if (word.empty() || HasWildcard(word)) {
        return std::nullopt;
    }
    for (const std::string& candidate : ProgramCandidates(word)) {
        Result<std::string> host = drives.HostPath(candidate, PathMustExist::Yes);
        // A missing file or a folder of that name does not end the search; the next extension is
        // still tried.
        if (!host || !IsRegularFile(host.Value())) {
            continue;
        }
        const std::string extension = Extension(candidate);
        const bool dos_program = extension == "exe" || extension == "com";
        if (extension == "bat") {
            return FoundProgram{candidate, host.Value(), ProgramKind::Batch};
        }
        // .exe and .com files pass without the host's execute permission, because RunOwnProgram
        // can restore it before the spawn.
        if (!dos_program && ::access(host.Value().c_str(), X_OK) != 0) {
            continue;
        }
        ProgramKind kind = IsOwnProgram(host.Value()) ? ProgramKind::Own : ProgramKind::Host;
        return FoundProgram{candidate, host.Value(), kind};
    }
    return std::nullopt;
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& environment,
                                          const DosDrives& drives, const std::string& console) {
    std::vector<std::string> child;
    for (const std::string& entry : environment) {
        // Inherited entries are dropped first, so no variable appears twice and a drive the caller
        // lacks does not reach the child through an older value.
        if (!StartsWith(entry, "KORVEX_CONSOLE=") && !StartsWith(entry, "KORVEX_DRIVE_")) {
            child.push_back(entry);
        }
    }
    child.push_back("KORVEX_CONSOLE=" + console);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string& root = drives.DriveRoot(letter);
        if (!root.empty()) {
            child.push_back(std::string("KORVEX_DRIVE_") + letter + "=" + root);
        }
    }
    return child;
}

std::vector<std::string> ProcessEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    return environment;
}

// An exit with code 3 gives 3, and a child killed by signal 9 gives 137. A status that is neither
// gives kExitCannotRun.
int ExitCodeOfStatus(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return WEXITSTATUS(wait_status);
    }
    if (WIFSIGNALED(wait_status)) {
        return 128 + WTERMSIG(wait_status);
    }
    return kExitCannotRun;
}

namespace {

// The pointers lead into the strings of texts, so that vector must outlive the result and stay
// unchanged while it is used. The closing null is the end mark that exec-style calls look for.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// DOS files carry no permission to run: a program of ours that a DOS copy (the installer's, or
// COPY's) wrote anew has lost the host's, and gets it back where the file may be read.
void AllowToRun(const std::string& host_path) {
    if (::access(host_path.c_str(), X_OK) == 0) {
        return;
    }
    struct stat info {};
    if (::stat(host_path.c_str(), &info) != 0) {
        return;
    }
    // Each read bit moves two places down onto the execute bit of the same class: 0644 has 0444
    // readable, shifted to 0111, which gives 0755. A class that may not read gains nothing.
    const mode_t readable = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
    (void)::chmod(host_path.c_str(), (info.st_mode & 07777) | (readable >> 2));
}

} // namespace

int RunOwnProgram(Machine& machine, const std::string& host_path, std::string_view tail,
                  const std::optional<std::string>& stdout_file) {
    // A spawned child inherits this process's working directory, so this has to come before the
    // spawn.
    machine.Drives().SyncHostFolder();
    AllowToRun(host_path);
    std::vector<std::string> arguments{host_path};
    if (!tail.empty()) {
        arguments.emplace_back(tail);
    }
    std::vector<std::string> environment =
        ChildEnvironment(ProcessEnvironment(), machine.Drives(), machine.ConsolePath());
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is opened in the child, so the caller's own output is untouched. Without O_CREAT it
    // must already exist, and O_NOFOLLOW refuses a symbolic link as its last component.
    if (stdout_file) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdout_file->c_str(),
                                         O_WRONLY | O_APPEND | O_NOFOLLOW, 0);
    }
    pid_t pid = 0;
    int started = posix_spawn(&pid, host_path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno.
    if (started != 0) {
        return kExitCannotRun;
    }
    int status = 0;
    // A signal handled here can interrupt the wait; the child is still running then, so the wait
    // is repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return kExitCannotRun;
        }
    }
    return ExitCodeOfStatus(status);
}

} // namespace korvex
