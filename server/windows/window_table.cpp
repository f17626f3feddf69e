/*
 * Keeps the desktop's open windows in a fixed table: it reads them from records, puts them in
 * order, changes them and writes them back. Slot position and Depth are independent orders, so
 * raising a window rewrites depths and leaves every window in its slot. OpenWindowInTable and
 * CloseWindowInTable renumber the depths and close gaps, and CloseWindowInTable and MaximiseWindow
 * rely on BringToFront for the stacking. The lookups trust OpenWindowCount and the depths, so a
 * table from ReadWindowTable with gaps or repeated depths needs RepairWindowTable first.
 */
#include "server/windows/window_table.h"

#include "common/write_form.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace korvex {

namespace {

// The table's fields are 16-bit; a number beyond that range is held at its end.
int16_t ToInt16(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// The fields are read in the order FormatWindowTable writes them. The limits are tested on the
// 32-bit numbers, before ToInt16 narrows them: an X1 of 40000 becomes 299, while an X1 of 310
// stays. Only the upper ends are corrected; a negative coordinate passes through.
WindowSlot ReadCorrectedRecord(WriteFormReader& reader) {
    int32_t x1 = reader.ReadInteger();
    int32_t y1 = reader.ReadInteger();
    int32_t x2 = reader.ReadInteger();
    int32_t y2 = reader.ReadInteger();
    const int32_t depth = reader.ReadInteger();
    std::string title = reader.ReadString();
    if (x1 > kScreenRight) {
        x1 = kScreenRight - 20;
    }
    if (y1 > kWindowBottomLimit) {
        y1 = kScreenBottom - 35;
    }
    x2 = std::min<int32_t>(x2, kScreenRight);
    y2 = std::min<int32_t>(y2, kWindowBottomLimit);
    return WindowSlot{ToInt16(x1), ToInt16(y1),    ToInt16(x2),
                      ToInt16(y2), ToInt16(depth), std::move(title)};
}

// A negative depth is not open here, although ReadWindowTable and RepairWindowTable count any
// depth other than 0.
bool Open(const WindowSlot& slot) {
    return slot.Depth > 0;
}

} // namespace

// All four edges belong to the rectangle; one with x1 greater than x2 holds no point.
bool Inside(const Rect& r, int x, int y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

WindowTable ReadWindowTable(WriteFormReader& reader) {
    WindowTable table;
    int slot = 1;
    // A first record is read before the end of the file is tested.
    do {
        table.Slot(slot) = ReadCorrectedRecord(reader);
        if (table.Slot(slot).Depth != 0) {
            ++table.OpenWindowCount;
        }
        ++slot;
    } while (slot <= kWindowSlots && !reader.AtEnd());
    return table;
}

void RepairWindowTable(WindowTable& table) {
    std::vector<WindowSlot> open;
    for (WindowSlot& slot : table.slots) {
        if (slot.Depth != 0) {
            // Slots of depth 0 are not collected, so a title left on one is dropped.
            open.push_back(std::move(slot));
        }
    }
    std::vector<size_t> by_depth(open.size());
    std::iota(by_depth.begin(), by_depth.end(), 0);
    // Indexes are sorted instead of the windows, which keeps the slot order in open while the
    // depths are ranked. Depths 5, -1, 5 become 2, 1, 3.
    std::stable_sort(by_depth.begin(), by_depth.end(),
                     [&](size_t a, size_t b) { return open[a].Depth < open[b].Depth; });
    for (size_t rank = 0; rank < by_depth.size(); ++rank) {
        open[by_depth[rank]].Depth = static_cast<int16_t>(rank + 1);
    }
    // Moving a slot out leaves its numbers behind, so the whole table is reset before the windows
    // go back in.
    table = WindowTable{};
    for (size_t i = 0; i < open.size(); ++i) {
        table.slots[i] = std::move(open[i]);
    }
    table.OpenWindowCount = static_cast<int16_t>(open.size());
}

// The open-window count is not written; ReadWindowTable counts it again from the depths.
std::string FormatWindowTable(const WindowTable& table) {
    std::string text;
    for (const WindowSlot& slot : table.slots) {
        text += WriteFormLine()
                    .Integer(slot.X1)
                    .Integer(slot.Y1)
                    .Integer(slot.X2)
                    .Integer(slot.Y2)
                    .Integer(slot.Depth)
                    .String(slot.Title)
                    .Text();
    }
    return text;
}

int FrontWindow(const WindowTable& table) {
    // The upper bound is capped at 30 because Slot accepts no higher number, whatever the count
    // says.
    for (int i = 1; i <= std::min<int>(table.OpenWindowCount, kWindowSlots); ++i) {
        if (table.Slot(i).Depth == 1) {
            return i;
        }
    }
    return 0;
}

bool TitleExists(const WindowTable& table, std::string_view title) {
    for (int i = 1; i <= std::min<int>(table.OpenWindowCount, kWindowSlots); ++i) {
        if (table.Slot(i).Title == title) {
            return true;
        }
    }
    return false;
}

// Depth 0 finds the first slot not in use.
int SlotAtDepth(const WindowTable& table, int depth) {
    for (int i = 1; i <= kWindowSlots; ++i) {
        if (table.Slot(i).Depth == depth) {
            return i;
        }
    }
    return 0;
}

bool OpenWindowInTable(WindowTable& table, std::string_view title, const Rect& frame) {
    if (table.OpenWindowCount >= kWindowSlots) {
        return false;
    }
    ++table.OpenWindowCount;
    const int slot = std::max<int>(table.OpenWindowCount, 1);
    // The title goes in before CompactWindowTable runs: the new slot still has depth 0, and a
    // title keeps it from counting as unused.
    table.Slot(slot).Title = std::string(title);
    // Every open window moves one step back to free depth 1; the new slot is passed over because
    // its depth is still 0. Depths 2, 1 become 3, 2, and the new window gets 1.
    for (WindowSlot& other : table.slots) {
        if (Open(other)) {
            ++other.Depth;
        }
    }
    CompactWindowTable(table);
    WindowSlot& opened = table.Slot(slot);
    opened.X1 = ToInt16(frame.x1);
    opened.Y1 = ToInt16(frame.y1);
    opened.X2 = ToInt16(frame.x2);
    opened.Y2 = ToInt16(frame.y2);
    opened.Depth = 1;
    return true;
}

void BringToFront(WindowTable& table, int slot) {
    if (slot < 1 || slot > kWindowSlots || !Open(table.Slot(slot))) {
        return; // only an open window can come to the front
    }
    // Only the windows in front of this one move back; those behind keep their depths. Raising
    // slot 1 in a table with depths 3, 1, 2 gives 1, 2, 3.
    const int depth = table.Slot(slot).Depth;
    for (WindowSlot& other : table.slots) {
        if (other.Depth > 0 && other.Depth < depth) {
            ++other.Depth;
        }
    }
    table.Slot(slot).Depth = 1;
}

std::optional<Rect> CloseWindowInTable(WindowTable& table, int slot) {
    if (slot < 1 || slot > kWindowSlots || !Open(table.Slot(slot))) {
        return std::nullopt;
    }
    // With the closing window at depth 1, the others hold 2 and up, so taking 1 from each leaves
    // no gap. Closing slot 1 of depths 2, 3, 1 gives 1, 3, 2, then 3, 2 after the shift, then 2,
    // 1.
    BringToFront(table, slot);
    // The frame is copied now because the shift below overwrites this slot. Windows in later slots
    // get a slot number one lower.
    const Rect frame = table.Slot(slot).Frame();
    for (int j = slot; j < kWindowSlots; ++j) {
        table.Slot(j) = std::move(table.Slot(j + 1));
    }
    // The last slot has moved up; it is not in use any more, also when 30 windows were open.
    table.Slot(kWindowSlots) = WindowSlot{};
    table.OpenWindowCount = static_cast<int16_t>(std::max(table.OpenWindowCount - 1, 0));
    for (int i = 1; i <= table.OpenWindowCount; ++i) {
        if (table.Slot(i).Depth != 0) {
            --table.Slot(i).Depth;
        }
    }
    return frame;
}

void MaximiseWindow(WindowTable& table, int slot) {
    if (slot < 1 || slot > kWindowSlots || !Open(table.Slot(slot))) {
        return;
    }
    WindowSlot& window = table.Slot(slot);
    window.X1 = 0;
    window.Y1 = 0;
    window.X2 = kScreenRight;
    window.Y2 = kWindowBottomLimit;
    BringToFront(table, slot);
}

void CompactWindowTable(WindowTable& table) {
    // OpenWindowInTable raises the count before it calls this, so opening the 30th window skips
    // the pass.
    if (table.OpenWindowCount <= 0 || table.OpenWindowCount >= kWindowSlots) {
        return;
    }
    for (int i = 1; i < kWindowSlots; ++i) {
        if (table.Slot(i).Unused()) {
            for (int j = i; j < kWindowSlots; ++j) {
                table.Slot(j) = std::move(table.Slot(j + 1));
            }
            // What was in the last slot now lives one slot up; the last slot is free.
            table.Slot(kWindowSlots) = WindowSlot{};
        }
    }
}

int WindowUnderPointer(const WindowTable& table, int x, int y) {
    int hit = 0;
    // The search runs from the back to the front, so a later hit replaces an earlier one and the
    // frontmost window wins where frames overlap.
    for (int depth = table.OpenWindowCount; depth >= 1; --depth) {
        const int slot = SlotAtDepth(table, depth);
        if (slot == 0) {
            return 0;
        }
        if (Inside(table.Slot(slot).Frame(), x, y)) {
            hit = slot;
        }
    }
    return hit;
}

} // namespace korvex
