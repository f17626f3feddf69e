/*
 * Shows a list beside the start menu and follows the pointer until it leaves or the list is
 * clicked. The number of present entries fixes the layout once, and drawing, hit tests and the
 * closing rule work from it, with entries counted from 1. The background under the box is saved
 * first and put back however the menu ends, before windows are opened or redrawn. A click on an
 * entry opens a window or raises the one that already bears its title.
 */
#include "server/menus/programs_menu.h"

#include "server/desktop/clock.h"
#include "server/desktop/panel.h"
#include "server/menus/start_menu.h"
#include "server/windows/window_drawing.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr int kNameColour = 14, kNoNameColour = 12;
constexpr int kLeftButton = 1;

void DrawEntries(Zul& zul, const ProgramsMenuLayout& layout) {
    const Rect& clip = layout.clip;
    zul.screen.SetViewport(clip.x1, clip.y1, clip.x2, clip.y2);
    // One row more than the box holds: it lies below the box and is clipped.
    for (int k = 1; k <= std::min(layout.rows + 1, kWindowFileEntries); ++k) {
        const WindowFileEntry& entry = zul.window_files.Entry(k);
        // The row stays blank instead of closing up, because row k must remain entry k for a
        // click.
        if (entry.WindowFile.empty()) {
            continue;
        }
        const bool named = !entry.WindowName.empty();
        zul.font.DrawText(zul.screen, named ? entry.WindowName : "Ohne Name", 82,
                          ProgramLabelY(layout, k), named ? kNameColour : kNoNameColour);
    }
    zul.screen.ResetViewport();
}

// The last slot whose title is this one, else 0.
int LastSlotTitled(const WindowTable& table, const std::string& title) {
    int found = 0;
    for (int i = 1; i <= kWindowSlots; ++i) {
        // A slot with Depth 0 is passed over even when its title matches.
        if (table.Slot(i).Depth != 0 && table.Slot(i).Title == title) {
            found = i;
        }
    }
    return found;
}

// A click in the list: the entry's window is opened, or brought to the front when it is open.
void OpenProgram(Zul& zul, const SaveBuffer& saved, const ProgramsMenuLayout& layout, int k) {
    const std::string title = ProgramTitle(zul.window_files.Entry(k));
    HidePointer(zul);
    zul.screen.Restore(layout.box.x1, layout.box.y1, saved);
    if (!TitleExists(zul.windows, title)) {
        OpenWindow(zul, title, kProgramWindowFrame);
        return;
    }
    BringToFront(zul.windows, LastSlotTitled(zul.windows, title));
    zul.screen.Restore(layout.box.x1, layout.box.y1, saved);
    DrawAllWindows(zul);
}

// A click in the list's area: the entry under the pointer, or, between the rows, only the
// windows drawn again.
void HandleListClick(Zul& zul, const SaveBuffer& saved, const ProgramsMenuLayout& layout) {
    const int k = ProgramEntryAt(layout, zul.pointer.PointerX, zul.pointer.PointerY);
    if (k != 0) {
        OpenProgram(zul, saved, layout, k);
        return;
    }
    HidePointer(zul);
    zul.screen.Restore(layout.box.x1, layout.box.y1, saved);
    DrawAllWindows(zul);
}

void ReadInputOverMenu(Zul& zul, const ProgramsMenuLayout& layout) {
    PointerState& p = zul.pointer;
    if (Inside(layout.box, p.PointerX, p.PointerY) ||
        Inside(kStartMenuPanel, p.PointerX, p.PointerY)) {
        p.ShapeFixed = true;
        p.Shape = PointerShape::Arrow;
    }
    ReadInput(zul);
    ClockStep(zul);
    p.ShapeFixed = false;
}

} // namespace

int PresentEntryCount(const WindowFileTable& table) {
    return static_cast<int>(
        std::count_if(table.entries.begin(), table.entries.end(),
                      [](const WindowFileEntry& e) { return !e.WindowFile.empty(); }));
}

ProgramsMenuLayout LayOutProgramsMenu(int present_entries) {
    ProgramsMenuLayout layout;
    layout.rows = std::clamp(present_entries, 0, kProgramsMenuRows);
    // Five rows give 102; none gives 147, a box four pixels high. Sixteen give 3, while seventeen
    // would give -6, above the screen, which the clamp prevents.
    const int top = 147 - 9 * layout.rows;
    layout.box = {77, top, 161, 150};
    layout.clip = {77, top, 158, 150};
    layout.click_area = {79, top, 159, 150};
    // Overlaps the box from x 77 to 83, so the pointer meets no gap on its way across: (80, 151)
    // lies below the box yet still on this row.
    layout.programme_row = {3, 144, 83, 152};
    return layout;
}

int ProgramLabelY(const ProgramsMenuLayout& layout, int k) {
    return 142 - 9 * layout.rows + 9 * k;
}

Rect ProgramPickRow(const ProgramsMenuLayout& layout, int k) {
    // Three above ProgramLabelY for the same k, so the two formulas must change together. With 5
    // rows, entry 1 covers 103 to 112 and entry 2 covers 112 to 121.
    const int top = 139 - 9 * layout.rows + 9 * k;
    return {79, top, 159, top + 9};
}

int ProgramEntryAt(const ProgramsMenuLayout& layout, int x, int y) {
    // Searched from the bottom: with 5 rows, y = 112 belongs to entries 1 and 2, and 2 is found
    // first.
    for (int k = layout.rows; k >= 1; --k) {
        if (Inside(ProgramPickRow(layout, k), x, y)) {
            return k;
        }
    }
    return 0;
}

std::string ProgramTitle(const WindowFileEntry& entry) {
    // OpenProgram looks for an open window by this title, so entries without a name share one
    // window.
    return entry.WindowName.empty() ? "OHNE NAME" : entry.WindowName;
}

ProgramsMenuClose ProgramsMenu(Zul& zul) {
    HidePointer(zul);
    const ProgramsMenuLayout layout = LayOutProgramsMenu(PresentEntryCount(zul.window_files));
    const Rect& box = layout.box;
    SaveBuffer saved(Screen::WordsFor(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1));
    zul.screen.Save(box.x1, box.y1, box.x2, box.y2, saved);
    DrawPanel(zul.screen, box.x1, box.y1, box.x2, box.y2, PanelStyle::Raised);
    DrawEntries(zul, layout);
    const PointerState& p = zul.pointer;
    ProgramsMenuClose reason = ProgramsMenuClose::Done;
    bool entered = false;
    for (;;) {
        ReadInputOverMenu(zul, layout);
        const bool in_box = Inside(box, p.PointerX, p.PointerY);
        entered = entered || in_box;
        // Tested before the "Programme" row below: after a visit to the box, leaving it ends the
        // menu as Done even on that row.
        if (entered && !in_box) {
            break;
        }
        if (!in_box && !Inside(layout.programme_row, p.PointerX, p.PointerY)) {
            reason = ProgramsMenuClose::NeverEntered;
            break;
        }
        // An empty list still has a click area four pixels high, so the rows are checked as well.
        if (p.PointerButtons == kLeftButton && layout.rows > 0 &&
            Inside(layout.click_area, p.PointerX, p.PointerY)) {
            HandleListClick(zul, saved, layout);
            // HandleListClick has already put the background back; doing so again here would paint
            // old pixels over the windows just drawn.
            return ProgramsMenuClose::Done;
        }
    }
    HidePointer(zul);
    zul.screen.Restore(box.x1, box.y1, saved);
    return reason;
}

} // namespace korvex
