#pragma once

// The task bar: the bar itself with the start button and the clock field, and one button per
// open window, as wide as 229 pixels shared among the open windows allow.

#include "common/screen.h"

namespace korvex {

struct Zul;

// The width of each task button for this many open windows: 229 / count, rounded half to even
// (0 without open windows).
int TaskButtonWidth(int open_windows);
// Task button k (from 1) of count.
Rect TaskButtonRect(int k, int open_windows);

void DrawTaskBar(Zul& zul);
// Clears the buttons' strip when the number of open windows changed since the last drawing;
// the front window's button is drawn sunken, its title cut to the button's width.
void DrawTaskButtons(Zul& zul);

} // namespace korvex
