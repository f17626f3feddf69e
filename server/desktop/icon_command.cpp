/*
 * Turns the file text of an icon into an action and the strings needed to carry it out, and builds
 * the commands that lead back to the work folder; it runs nothing itself. DecideIconCommand first
 * refuses unsuitable characters, then treats a bare name and a full path differently. ActivateIcon
 * acts on the result.
 */
#include "server/desktop/icon_command.h"

#include "server/windows/window_files.h"

namespace korvex {

namespace {

// The extensions that are not DOS programs, compared with the last three characters.
IconAction ActionByEnding(std::string_view text) {
    // No dot is required: any text whose last three characters match counts, and a shorter text is
    // compared whole.
    const std::string_view ending = text.size() >= 3 ? text.substr(text.size() - 3) : text;
    if (ending == "txt") {
        return IconAction::Editor;
    }
    if (ending == "bas") {
        return IconAction::Basic;
    }
    if (ending == "zul") {
        return IconAction::WindowScript;
    }
    return IconAction::Program;
}

// A full path "c:\games\play.exe -x": the drive, and the folder between the root and the last
// "\" of the program part, so that a "\" among the arguments does not become part of the folder.
IconCommand ProgramWithPath(std::string lower_line) {
    IconCommand command{IconAction::Program, lower_line, lower_line.substr(0, 2), ""};
    const std::string_view program = std::string_view(lower_line).substr(0, lower_line.find(' '));
    const size_t last = program.rfind('\\');
    // In "c:\games\play.exe" the last backslash is at index 8, so five characters from index 3
    // give "games". In "c:\play.exe" it is at index 2 and the folder stays empty.
    if (last != std::string_view::npos && last >= 3) {
        command.folder = std::string(program.substr(3, last - 3));
    }
    return command;
}

} // namespace

bool SafeForInterpreter(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 128 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || c == '<' || c == '>' || c == '|') {
            return false;
        }
    }
    return true;
}

IconCommand DecideIconCommand(std::string_view record_file) {
    const std::string line = TrimBlanks(record_file);
    if (!SafeForInterpreter(line)) {
        return {IconAction::Refused, line, "", ""};
    }
    // Only the part before the first blank decides whether there is a path, so a backslash in the
    // arguments does not count.
    const std::string_view program = std::string_view(line).substr(0, line.find(' '));
    if (program.find('\\') == std::string_view::npos) {
        return {ActionByEnding(program), line, "", ""};
    }
    // A path without a drive, such as "\games\play.exe", opens nothing.
    if (line.size() < 2 || line[1] != ':') {
        return {IconAction::Nothing, line, "", ""};
    }
    const std::string lower = LowerCase(line);
    const IconAction action = ActionByEnding(lower);
    if (action != IconAction::Program) {
        return {action, lower, "", ""};
    }
    return ProgramWithPath(lower);
}

FolderCommands WorkFolderCommands(std::string_view work_folder) {
    FolderCommands commands;
    // Both commands are left unset here, and ReturnToWorkFolder skips an empty line.
    if (!SafeForInterpreter(work_folder)) {
        return commands;
    }
    std::string_view folder = work_folder;
    if (folder.size() >= 2 && folder[1] == ':') {
        commands.drive = std::string(folder.substr(0, 2));
        folder.remove_prefix(2);
    }
    // Backslashes go from both ends because "cd\" supplies the leading one: "C:\DATA\" gives "C:"
    // and "cd\DATA", and "C:\" gives "C:" and "cd\".
    while (!folder.empty() && folder.front() == '\\') {
        folder.remove_prefix(1);
    }
    while (!folder.empty() && folder.back() == '\\') {
        folder.remove_suffix(1);
    }
    commands.change_folder = "cd\\" + std::string(folder);
    return commands;
}

} // namespace korvex
