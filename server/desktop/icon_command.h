#pragma once

// What opening an icon does, decided from its window-file record alone: the editor or BASIC on a
// text or BASIC file, a window script, or a DOS program (with its drive and folder made current
// first when the record gives a full path), and the commands that lead back to the system
// folder afterwards. Pure: nothing runs here.

#include <string>
#include <string_view>

namespace korvex {

enum class IconAction {
    Nothing,      // a path without a drive ("\x\y.exe"): nothing happens
    Refused,      // the record would make the command interpreter do more than open it
    Editor,       // DOS's editor on the command line
    Basic,        // DOS's BASIC interpreter on the command line
    WindowScript, // the command line's file as a window script
    Program,      // the command line through the command interpreter
};

struct IconCommand {
    IconAction action = IconAction::Nothing;
    std::string command_line;
    // For a program given with its path: the drive command ("c:") and the folder for "cd\"
    // ("games"); empty when nothing is to be made current.
    std::string drive;
    std::string folder;
};

// The record's file string as written. Without a "\" in its program part (the text up to the
// first blank), the last three characters of the program part decide, exactly as written ("txt",
// "bas", "zul"): README.TXT is a program. With a "\", a line whose second character is not ":"
// does nothing; otherwise the whole line is lowered and its last three characters decide.
IconCommand DecideIconCommand(std::string_view record_file);

// Whether the command interpreter would run the text as one command and nothing more: no
// redirection (">", "<"), no pipe ("|") and no control characters, which end or break a line.
bool SafeForInterpreter(std::string_view text);

// The commands that make the system folder current again: its drive ("C:") and "cd\" with the
// folder without drive, root and trailing "\" ("cd\ZUL" for C:\ZUL\). No drive command for a
// folder without a drive; neither command for a text that is not safe for the interpreter.
struct FolderCommands {
    std::string drive;
    std::string change_folder;
};
FolderCommands WorkFolderCommands(std::string_view work_folder);

} // namespace korvex
