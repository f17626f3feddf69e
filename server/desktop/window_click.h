#pragma once

// A press on the window area (above the task bar): it goes to the windows from the front back,
// and the first window that takes it handles it: the right button closes a window on its title
// strip and maximises it on its bottom-right corner; any button raises a back window; on the body
// the icons take the press; the left button resizes on the corner and moves on the title strip.
// A left press on a frame's border ends there; a right one reaches the windows behind.

namespace korvex {

struct Zul;

// Also called by the script interpreter, with closing, maximising, resizing and deleting
// windows blocked while ScriptActive is set.
void WindowClick(Zul& zul);

} // namespace korvex
