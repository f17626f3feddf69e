#pragma once

// The command interpreter that every program runs its command lines through.

#include <string_view>

namespace korvex {

class Machine;

class CommandInterpreter {
public:
    explicit CommandInterpreter(Machine& machine) : m_machine(machine) {}
    // Runs one command line and gives its exit code.
    int Run(std::string_view line);

private:
    Machine& m_machine;
};

} // namespace korvex
