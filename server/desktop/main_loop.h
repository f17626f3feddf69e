#pragma once

// The main loop of the desktop: the idle loop keeps the pointer, the clock and the screen saver
// alive until a button is pressed; the press goes to the windows, the task bar or the start
// button, the task buttons are redrawn, and the loop waits for the release.

namespace korvex {

struct Zul;

enum class LoopEnd { Reload };

// Runs until the screen must be rebuilt (ReloadRequested): the caller restarts the boot sequence
// at its restart point.
LoopEnd MainLoop(Zul& zul);
// One pass: the front window's icons, the idle loop, the press and the release. False when the
// idle loop found the screen to be rebuilt, before any press.
bool MainLoopPass(Zul& zul);
// One press of the idle loop, with the pointer values of the press.
void HandlePress(Zul& zul);

} // namespace korvex
