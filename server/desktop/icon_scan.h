#pragma once

// A press on a window's body: the icons of its window file are laid out as they are drawn, and
// the press goes to the icon under the pointer. The left button opens the icon when it is
// released over it, or moves it to the window under the pointer when it is released elsewhere;
// the right button removes it. A right click beside the icons of a window whose window file
// holds nothing deletes the window with its window file and its zul.dat entry.

#include "common/screen.h"
#include "server/windows/window_files.h"
#include "server/windows/window_table.h"

#include <optional>
#include <vector>

namespace korvex {

struct Zul;

struct IconHit {
    int record = 0; // from 1
    Rect box;       // the icon's 21x21 box
};

// The labelled icon in the window's rows whose box holds (x, y).
std::optional<IconHit> IconUnderPointer(const WindowSlot& window,
                                        const std::vector<IconRecord>& records, int x, int y);

// The press on the body of window slot i, with the buttons as pressed.
void IconScan(Zul& zul, int slot);

} // namespace korvex
