#pragma once

// The programs menu: a box beside the start menu's "Programme" entry that lists the entries of
// zul.dat and opens, or brings to the front, the window of the entry clicked.

#include "common/screen.h"
#include "server/windows/window_files.h"

#include <string>

namespace korvex {

struct Zul;

// The rows that fit between the top of the screen and the start menu: the box begins at
// 147 - 9c, which must not lie above row 0. With more present entries only the first 16 entries
// are listed, so that the saved background and the clipping stay on the screen.
inline constexpr int kProgramsMenuRows = 16;
// Where a window opened from the menu appears.
inline constexpr Rect kProgramWindowFrame{20, 20, 120, 120};

// Entries whose window file is not empty; the name may be empty.
int PresentEntryCount(const WindowFileTable& table);

struct ProgramsMenuLayout {
    int rows = 0;         // c: present entries, at most kProgramsMenuRows
    Rect box{};           // (77, 147 - 9c)-(161, 150)
    Rect clip{};          // (77, 147 - 9c)-(158, 150)
    Rect click_area{};    // (79, 147 - 9c)-(159, 150)
    Rect programme_row{}; // the start menu's "Programme" row, widened to the box
};
ProgramsMenuLayout LayOutProgramsMenu(int present_entries);
// The pen y of entry k's label (k from 1): entry c at 142.
int ProgramLabelY(const ProgramsMenuLayout& layout, int k);
// Entry k's pick row, 10 rows high, 9 apart.
Rect ProgramPickRow(const ProgramsMenuLayout& layout, int k);
// The entry whose pick row holds the point, the bottom one winning a shared row; 0 for none.
int ProgramEntryAt(const ProgramsMenuLayout& layout, int x, int y);
// The window title an entry opens: its name, or "OHNE NAME" for an entry without one.
std::string ProgramTitle(const WindowFileEntry& entry);

enum class ProgramsMenuClose {
    Done = 0,        // left after having been entered, or a click in the list was handled
    NeverEntered = 1 // the pointer left without having entered it
};
ProgramsMenuClose ProgramsMenu(Zul& zul);

} // namespace korvex
