// The icon decisions: a window-file record's file string (outside input: window files are
// edited by hand) and pfad.dat's system folder become command lines for the interpreter.
// Whatever they decide to run is one command and nothing more: no redirection, no pipe, no
// second line, nothing the interpreter's parser refuses but for its length.

#include "platform/shell/command_line.h"
#include "server/desktop/icon_command.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvex;

namespace {

void RequireOneCommand(const std::string& line) {
    if (line.empty()) {
        return;
    }
    fuzz::Require(SafeForInterpreter(line), "a command line of an icon is safe");
    const ParsedLine parsed = ParseCommandLine(line);
    // A line longer than the interpreter takes is refused with its message, which is safe.
    fuzz::Require((parsed.problem.empty() || line.size() > kMaxCommandLine) && !parsed.redirection,
                  "a command line of an icon is one command without redirection");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    const IconCommand command = DecideIconCommand(text);
    if (command.action != IconAction::Nothing && command.action != IconAction::Refused) {
        RequireOneCommand(command.command_line);
        RequireOneCommand(command.drive);
        if (!command.folder.empty()) {
            RequireOneCommand("cd\\" + command.folder);
        }
        fuzz::Require(command.drive.empty() || command.drive.size() == 2,
                      "a drive command is a letter and a colon");
    }
    const FolderCommands back = WorkFolderCommands(text);
    RequireOneCommand(back.drive);
    RequireOneCommand(back.change_folder);
    return 0;
}
