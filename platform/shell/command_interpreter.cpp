#include "platform/shell/command_interpreter.h"

#include "platform/machine.h"

namespace korvex {

// FIXME: only the message for a command that cannot be found so far.
int CommandInterpreter::Run(std::string_view line) {
    (void)line;
    m_machine.Print("Befehl oder Dateiname nicht gefunden\n");
    return 1;
}

} // namespace korvex
