#pragma once

// The `korvex` launcher: boots the virtual PC for a person and gives it a DOS prompt.

#include <string>
#include <string_view>

namespace korvex {

class Machine;

// The installation medium: KORVEX_MEDIUM, or the folder "dist" beside the korvex program (the
// build leaves both in the build folder). Empty when neither exists.
std::string MediumFolder();

// Boot: the text screen; C:\ current; C:\AUTOEXEC.BAT run when it exists, else the medium made
// current (the drive and folder the machine started in) and, when KORVEX is not installed (no
// folder at the root of drive C: holds a pfad.dat either), the medium's installer run; then the
// prompt, line after line, until EXIT (exit status 0) or the PC powers off.
int BootAndPrompt(Machine& machine);

// What a key does to the line being typed at the prompt. Pure.
enum class LineKey { Ignored, Typed, Erased, Cleared, Entered };
LineKey ApplyLineKey(std::string& line, std::string_view key);

} // namespace korvex
