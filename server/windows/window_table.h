#pragma once

// The window table: 30 slots of a frame rectangle, a stacking depth and a title, and the number
// of open windows. The operations on it are pure; drawing lives in window_drawing.h.
//
// Invariants the operations keep: the open windows occupy slots 1 to OpenWindowCount, their
// depths are exactly 1 to OpenWindowCount (1 = front), and a slot not in use has all fields 0
// and an empty title.

#include "common/screen.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

class WriteFormReader;

inline constexpr int kWindowSlots = 30;
// The task bar starts at row 181; windows end above it.
inline constexpr int kWindowBottomLimit = kScreenBottom - 19; // 180

struct WindowSlot {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int16_t Depth = 0; // 1 = front window, 0 = slot not in use
    std::string Title;

    Rect Frame() const { return {X1, Y1, X2, Y2}; }
    bool Unused() const { return Depth == 0 && Title.empty(); }
};

struct WindowTable {
    std::array<WindowSlot, kWindowSlots> slots{};
    int16_t OpenWindowCount = 0;

    // Slots count from 1; a slot number outside 1 to 30 is a bug of the caller.
    WindowSlot& Slot(int i) {
        assert(i >= 1 && i <= kWindowSlots);
        return slots[static_cast<size_t>(i - 1)];
    }
    const WindowSlot& Slot(int i) const {
        assert(i >= 1 && i <= kWindowSlots);
        return slots[static_cast<size_t>(i - 1)];
    }
};

bool Inside(const Rect& r, int x, int y);

// desktop.dat: records until the end of the file into slots 1, 2, 3 ..., each corrected at once
// (X1 > 319 -> 299, Y1 > 180 -> 164, X2 > 319 -> 319, Y2 > 180 -> 180); every record with a
// depth other than 0 counts one open window. Records past the 30th are not read. A file without
// a first record raises error 62.
WindowTable ReadWindowTable(WriteFormReader& reader);
// A table read from a hand-edited desktop.dat may break the invariants: gaps among the open
// slots, depths missing or repeated, a title on a slot of depth 0. Any of these would let a later
// operation overwrite an open window, so the boot puts such a table in order: the open windows
// (depth other than 0) move up to slots 1, 2, 3 ... in their order, their depths become 1 to
// OpenWindowCount in the order of the depths they had (ties by slot), every other slot is
// cleared. A table that keeps the invariants stays as it is.
void RepairWindowTable(WindowTable& table);
// All 30 slots, one line each: X1, Y1, X2, Y2, Depth, Title.
std::string FormatWindowTable(const WindowTable& table);

// The slot with depth 1 among slots 1 to OpenWindowCount, else 0.
int FrontWindow(const WindowTable& table);
bool TitleExists(const WindowTable& table, std::string_view title);
// The first slot of 1 to 30 with this depth, else 0.
int SlotAtDepth(const WindowTable& table, int depth);

// Adds a window in front of all others. A table with 30 open windows stays unchanged (false).
bool OpenWindowInTable(WindowTable& table, std::string_view title, const Rect& frame);
void BringToFront(WindowTable& table, int slot);
// Takes the window out of the table; gives its frame, so that the caller can clear it. A slot
// that holds no open window changes nothing.
std::optional<Rect> CloseWindowInTable(WindowTable& table, int slot);
void MaximiseWindow(WindowTable& table, int slot);
// One pass that moves the slots behind an unused slot up by one (only while 0 < count < 30).
void CompactWindowTable(WindowTable& table);
// The open window nearest the front that contains the point, else 0; also 0 when some depth from
// OpenWindowCount down to 1 belongs to no slot.
int WindowUnderPointer(const WindowTable& table, int x, int y);

} // namespace korvex
