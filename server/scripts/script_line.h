#pragma once

// A window script's lines taken apart, before anything runs (pure): which keyword a line starts
// with, the parts of an "if " line, the value of a position setting, label lines and the word and
// command line of an application line.

#include "common/screen.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Every command starts in the first column and is matched exactly, in lower case, with the blank
// that belongs to it; a line that no keyword matches is an application line.
enum class Keyword {
    If,
    Goto,
    Pos1X,
    Pos1Y,
    Pos2X,
    Pos2Y,
    Open,
    Pause,
    Close,
    Max,
    Exec,
    Go,
    None
};

struct ScriptLine {
    Keyword keyword = Keyword::None;
    std::string argument; // the rest of the line after the keyword, as written
};

// The keywords in the order they are tested: "if ", "goto ", "pos1x " ... "go ".
ScriptLine ParseScriptLine(std::string_view line);

// "if " file, value, label: split at the first two commas, each part without its leading and
// trailing blanks. Nothing when the argument is empty or has fewer than two commas.
struct IfTest {
    std::string file, value, label;
};
std::optional<IfTest> ParseIfTest(std::string_view argument);

// A position setting: the number at the start of the text (leading blanks skipped, 0 when there
// is none), rounded half to even and held to 0 ... `limit`.
int SettingValue(std::string_view argument, int limit);
inline constexpr int kScriptXLimit = kScreenRight; // 319
inline constexpr int kScriptYLimit = 180;

// Whether the line is ":" and the label, the letters A-Z compared without regard to case.
bool IsLabelLine(std::string_view line, std::string_view label);
// The letters A-Z compared without regard to case, every other byte exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The name of a chained script: the argument without its outer blanks, ".zul" added when it holds
// no ".".
std::string ChainedScriptName(std::string_view argument);

// The word of an application line, the text before its first blank; nothing when the line has
// no blank or begins with one.
std::optional<std::string> ApplicationWord(std::string_view line);
// WorkFolder, the program, one blank and the line from its first blank on, so that the program's
// command tail begins with two blanks and then the line's arguments.
std::string ApplicationCommandLine(std::string_view work_folder, std::string_view program,
                                   std::string_view line);

} // namespace korvex
