#pragma once

// Programs on the drives: finding one by the name a command line gives, and running the system's
// own programs as children that share the caller's console. Host programs run on a terminal
// (terminal_session.h).

#include "platform/dos/dos_drives.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Machine;

enum class ProgramKind { Own, Host, Batch };

struct FoundProgram {
    std::string dos_path;  // the name as found, e.g. "C:\ZUL\MUNO.EXE" or "muno.exe"
    std::string host_path; // on a drive, never outside one
    ProgramKind kind = ProgramKind::Host;
};

// The DOS names a command word may stand for, in the order they are tried: a word without an
// extension gets ".exe", ".com" and ".bat" in turn; a word with one is taken as it is. Pure.
std::vector<std::string> ProgramCandidates(std::string_view word);

// The program a command word names, in the current folder or on the path it gives: a regular
// file on a drive; with an extension other than .exe, .com and .bat only when the host may run
// it. Nothing for a word that names none (or is no DOS path at all: "/bin/sh" names C:\BIN\SH).
std::optional<FoundProgram> FindProgram(const DosDrives& drives, std::string_view word);

// The environment of a child: the caller's, with KORVEX_CONSOLE naming the caller's console and
// one KORVEX_DRIVE_<L> for each drive the caller has (and none for a drive it lacks), so the
// child finds the same drives, mounted ones included. Pure.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& environment,
                                          const DosDrives& drives, const std::string& console);
std::vector<std::string> ProcessEnvironment();

// Runs one of our own programs with the tail as its one argument (none when the tail is empty),
// in the caller's current drive and folder, and waits. Standard output goes to the host file
// when one is given. The exit code, 128 + the signal when the child was killed, 126 when it
// could not be started.
int RunOwnProgram(Machine& machine, const std::string& host_path, std::string_view tail,
                  const std::optional<std::string>& stdout_file);

// The exit status of a child as a number: its code, or 128 + the signal that ended it.
int ExitCodeOfStatus(int wait_status);

inline constexpr int kExitCannotRun = 126;
inline constexpr int kExitNotFound = 127;

} // namespace korvex
