#pragma once

// A host program on a pseudo-terminal of 25 rows and 80 columns: its output is drawn into the
// text screen through the terminal bridge, and the keys the virtual PC reads are typed into it.

#include <optional>
#include <string>
#include <vector>

namespace korvex {

class Machine;

struct HostCommand {
    std::string program;            // the host path of the program, used as it is
    std::vector<std::string> words; // its arguments, the program's name first
    std::string folder;             // the host folder it runs in; empty: the caller's current one
};

// Runs the program in its folder (or the caller's current folder) and waits for it; the exit code
// comes back (126, with a message on the screen, when the host cannot start it). Each key is read
// with Machine::ReadKey, one input poll at a time, whenever the program has been quiet for a
// moment, so an input script drives it. When the PC powers off meanwhile, the program gets a hangup
// and is reaped before the power-off goes on. Standard output goes to the host file when one is
// given (a redirection), the rest stays on the terminal.
int RunOnTerminal(Machine& machine, const HostCommand& command,
                  const std::optional<std::string>& stdout_file);

// The host executable a program name stands for: a name with a "/" as it is, any other name
// searched in PATH. Nothing when there is no such executable.
std::optional<std::string> FindHostExecutable(const std::string& name);

} // namespace korvex
