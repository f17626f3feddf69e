#pragma once

// `pause`: the desktop stays alive (pointer, clock, screen saver, moving windows) until a left
// click lands in the script's area, which goes into cursor.dat. A click on the script window's
// frame goes to the window (it can be raised and moved, not closed, maximised or resized) and
// the saved picture of the area is put back where the area is now. A right click anywhere ends
// the script.

namespace korvex {

struct Zul;
struct ScriptRunState;

enum class PauseEnd { Click, EndScript };

PauseEnd Pause(Zul& zul, ScriptRunState& state);

} // namespace korvex
