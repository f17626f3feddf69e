#pragma once

// The system information window: a small modal window in the middle of the screen that shows how
// many of the window table's 30 slots hold an open window, as a bar and a percentage. Esc opens
// it from every loop that reads its input through the input step, also from itself.

#include "common/screen.h"

namespace korvex {

struct Zul;

// Each nested window holds its own saved block of the screen; Esc at this depth opens no further
// window, so that memory stays bounded however long Esc is held.
inline constexpr int kSystemInformationNesting = 8;

struct SystemInformationState {
    int OpenWindows = 0; // system information windows now on the screen
};

// The saved block, the outer panel, the "OK" button: all centred on the screen.
inline constexpr Rect kSystemInformationRect{96, 56, 222, 142};
inline constexpr Rect kSystemInformationOkButton{110, 108, 210, 126};

// The bar's length and the percentage for this many open windows: the products with 107/30 and
// 100/30 as single-precision numbers, rounded half to even.
int SystemInformationBarLength(int open_windows);
int SystemInformationPercentage(int open_windows);
// The bar's right end: the screen centre plus the length minus 54, rounded half to even.
int SystemInformationBarEnd(int open_windows);

// Shows the window until "OK" is clicked or a key is left waiting, then puts the screen back.
void SystemInformation(Zul& zul);

} // namespace korvex
