#pragma once

// The main loop of the desktop: the idle loop keeps the pointer, the clock and the screen saver
// alive until a button is pressed; the press is handled, the task buttons are redrawn, and the
// loop waits for the release.

namespace korvex {

struct Zul;

enum class LoopEnd { Reload };

// Runs until the screen must be rebuilt (ReloadRequested).
LoopEnd MainLoop(Zul& zul);
// One press of the idle loop, with the pointer values of the press.
void HandlePress(Zul& zul);

} // namespace korvex
