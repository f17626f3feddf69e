#pragma once

// The parts of a window frame that a press or the pointer shape reacts to. The frame has no
// buttons: the title strip moves (left) or closes (right) the window, the bottom-right corner
// resizes (left) or maximises (right) it, and the body holds the icons.

#include "common/screen.h"
#include "server/windows/window_table.h"

namespace korvex {

inline Rect TitleStrip(const WindowSlot& w) {
    return {w.X1 + 4, w.Y1 + 4, w.X2 - 4, w.Y1 + 11};
}

// 5x5 pixels, the corner pixel included.
inline Rect ResizeCorner(const WindowSlot& w) {
    return {w.X2 - 4, w.Y2 - 4, w.X2, w.Y2};
}

inline Rect WindowBody(const WindowSlot& w) {
    return {w.X1 + 4, w.Y1 + 16, w.X2 - 4, w.Y2 - 4};
}

} // namespace korvex
