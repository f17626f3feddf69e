#pragma once

// The windows on the screen: frames, titles, the whole stack drawn back to front, and the window
// operations that draw as they change the tables.

#include "common/screen.h"
#include "server/windows/window_files.h"

#include <string_view>

namespace korvex {

struct Zul;

// A frame with its title bar (the active title colour for depth 1) and its body.
void DrawWindowFrame(Zul& zul, int x1, int y1, int x2, int y2, int depth);
// The title, clipped to the title bar.
void DrawWindowTitle(Zul& zul, const Rect& frame, std::string_view title);
// Every open window, the deepest first, with frame, title and icons. The caller hides the
// pointer first.
void DrawAllWindows(Zul& zul);
// Eight short red lines along the edges from the corners: the outline of a window being moved
// or resized.
void DrawCornerMarks(Screen& screen, int x1, int y1, int x2, int y2);

// Draws the new frame and title in front; with 30 windows open nothing happens. Neither icons
// nor task buttons are drawn: the caller redraws.
void OpenWindow(Zul& zul, std::string_view title, const Rect& frame);
// Takes the window out and draws the desktop where it was and the windows again.
void CloseWindow(Zul& zul, int slot);

// desktop.dat, all 30 slots, written whole.
void SaveWindowTable(Zul& zul);
// zul.dat read anew into the window-file table.
void LoadWindowFiles(Zul& zul);
// Record n of entry e's window file emptied (the caller redraws).
void RemoveIcon(Zul& zul, int e, int n);
// Record n of entry e's window file, dropped with the pointer where it is now, moved into the
// window file of the window nearest the front under the pointer; nothing changes when there is
// none, when that window has no window file, or when its 40 records are all in use.
MoveResult MoveIcon(Zul& zul, int e, int n);
// An empty window's file deleted and its zul.dat entry dropped.
void DeleteWindowFile(Zul& zul, int e);

} // namespace korvex
