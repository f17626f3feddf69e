#pragma once

// The command interpreter that every program runs its command lines through, and the launcher's
// prompt. It runs in the caller's process: a drive change or CD changes the caller's own current
// drive and folder, as they stay changed for a program under DOS. Internal commands, batch
// files, the system's own programs (children on the same console) and host programs (children on
// a pseudo-terminal drawn into the text screen) are told apart here.

#include <string>
#include <string_view>

namespace korvex {

class CommandOutput;
class Machine;

// What lasts between the lines that one interpreter runs.
struct ShellState {
    bool echo = true;            // batch lines are shown before they run
    bool exit_requested = false; // EXIT ran at the prompt
};

class CommandInterpreter {
public:
    explicit CommandInterpreter(Machine& machine) : m_machine(machine) {}
    // Runs one command line, its output on the text screen at the cursor or in the file of its
    // redirection, and gives its exit code: 0 for an internal command that did its work, 1 for
    // one that refused, a program's own code, 127 when no command or program has that name.
    int Run(std::string_view line);
    // True after EXIT in the line that Run ran last (in a batch file, EXIT ends only the batch).
    bool ExitRequested() const { return m_state.exit_requested; }
    // The prompt: drive, folder and ">", "C:\>" at a root.
    std::string Prompt() const;

private:
    int RunLine(std::string_view line, CommandOutput& out, int depth);
    int RunCommand(const std::string& command, CommandOutput& out, int depth);
    int RunBatch(const std::string& dos_path, CommandOutput& out, int depth);
    void Say(std::string_view message);

    Machine& m_machine;
    ShellState m_state;
    // Set when batch files nested too deeply: all of them stop, up to the line Run was given.
    bool m_batches_stopped = false;
};

} // namespace korvex
