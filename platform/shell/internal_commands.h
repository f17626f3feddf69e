#pragma once

// The commands the interpreter knows itself, as a table of small handlers. Each takes the command
// tail as written and gives an exit code: 0 when it did its work, 1 when it refused or failed
// (with a message on the screen).

#include "platform/shell/command_interpreter.h"
#include "platform/shell/command_output.h"

#include <string>
#include <string_view>

namespace korvex {

class Machine;

struct ShellContext {
    Machine& machine;
    CommandOutput& out; // the screen, or the redirection's file
    ShellState& state;
    // A message for the user: always on the screen, never into a redirection, so that a file
    // such as a folder listing holds only what the command produces.
    void Say(std::string_view message) const;
    // Says the message and gives the exit code of a refused command.
    int Refuse(std::string_view message) const;
};

using InternalHandler = int (*)(ShellContext& context, std::string_view tail);

struct InternalCommand {
    std::string_view name; // lower case
    InternalHandler run;
};

// The command of that (lower-case) name; nullptr when there is none.
const InternalCommand* FindInternalCommand(std::string_view name);

// The handlers, by the file that holds them.
int ChangeFolderCommand(ShellContext& context, std::string_view tail);
int ClearScreenCommand(ShellContext& context, std::string_view tail);
int EchoCommand(ShellContext& context, std::string_view tail);
int ExitCommand(ShellContext& context, std::string_view tail);
int RemarkCommand(ShellContext& context, std::string_view tail);
int TypeCommand(ShellContext& context, std::string_view tail);
int VersionCommand(ShellContext& context, std::string_view tail);
int DirCommand(ShellContext& context, std::string_view tail);
int DeleteCommand(ShellContext& context, std::string_view tail);
int CopyCommand(ShellContext& context, std::string_view tail);
int EditCommand(ShellContext& context, std::string_view tail);
int BasicCommand(ShellContext& context, std::string_view tail);

// The message for the first switch of a command that takes none of them.
std::string BadSwitchMessage(std::string_view switch_text);

} // namespace korvex
