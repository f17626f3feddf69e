#pragma once

// What a script run keeps from its start to its end, through chained scripts too: the corners
// of the next window, the window the run created, the area the applications draw in, the
// interpreter table and the two save buffers of `pause`.

#include "common/screen.h"
#include "server/scripts/area_save.h"
#include "server/scripts/interpreter_table.h"

#include <optional>
#include <string>

namespace korvex {

struct WindowTable;

// The area before a script has opened a window, and after its window was closed.
inline constexpr Rect kStartScriptArea{0, 0, kScreenRight, 180};
inline constexpr Rect kWholeScreen{0, 0, kScreenRight, kScreenBottom};

struct ScriptRunState {
    int Pos1X = 10, Pos1Y = 10, Pos2X = 100, Pos2Y = 100;
    std::string ScriptWindow; // the name of the window this run created; empty: none
    Rect ScriptArea = kStartScriptArea;
    InterpreterTable Table;
    AreaSave Saved;
    // Lines read since the last `pause` (or the start): a script that loops without one still
    // reads the input now and then, so that it can be left and hears the power-off.
    int LinesWithoutPause = 0;
};

// Whether slot i holds an open window of exactly this name (case and blanks count).
bool SlotNamed(const WindowTable& table, int slot, std::string_view name);
// The inside of the last window of that name; none when no window has it.
std::optional<Rect> InsideOfWindowNamed(const WindowTable& table, std::string_view name);

} // namespace korvex
