#pragma once

// Moving a window by its title strip and resizing it by its bottom-right corner. While the button
// is held only the outline follows the pointer: the window's four edges are saved, red corner
// marks drawn on them, and the edges put back before the next position; the pointer itself is
// not drawn. On release the desktop is drawn where the window was and all windows again.

#include "common/screen.h"

namespace korvex {

struct Zul;

struct PointerPosition {
    int x, y;
};

// The pointer as the move takes it for a window `frame` whose top-left corner lies (dx, dy) from
// the pointer: the window's right edge stops at 319 and its bottom at 180, and a left or top
// edge at 1 or less snaps to 0.
PointerPosition HoldMovePointer(const Rect& frame, int dx, int dy, int x, int y);
// The frame with its bottom-right corner at (x, y), kept at least 20 wider and 19 taller than a
// point and at most at (319, 180).
Rect ResizedFrame(const Rect& frame, int x, int y);

// Both follow the pointer until the buttons are released; the window is in front.
void MoveWindow(Zul& zul, int slot);
void ResizeWindow(Zul& zul, int slot);

// The outline's edges saved from the screen (each clipped to the screen), and put back.
void SaveOutline(Zul& zul, const Rect& frame);
void RestoreOutline(Zul& zul);

} // namespace korvex
