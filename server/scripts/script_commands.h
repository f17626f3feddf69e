#pragma once

// What each line of a window script does, one small handler per keyword: the tests and jumps,
// the position settings, the window commands, `exec`, the chaining to another script and the
// application lines. A handler says how the script goes on.

#include "server/scripts/script_line.h"

#include <string>

namespace korvex {

struct Zul;
struct ScriptRunState;

enum class Flow { NextLine, Jump, Chain, End };

struct Step {
    Flow flow = Flow::NextLine;
    std::string target; // the label of a jump, the file of a chained script
};

Step RunScriptLine(Zul& zul, ScriptRunState& state, const ScriptLine& line);

// Closes every open window of this name, then draws the task buttons.
void CloseWindowsNamed(Zul& zul, std::string_view name);

} // namespace korvex
