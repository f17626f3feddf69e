#pragma once

// The browser's geometry and navigation, as pure functions: the list area inside the window's
// area, the rows, the scroll bands above and below each column, the clamp of the scroll offsets,
// the row a click picks, and the paths that clicking a folder, the parent entry or a drive entry
// leads to.

#include "apps/wandr/wandr_lists.h"
#include "common/hosting.h"
#include "common/screen.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

inline constexpr double kRowHeight = 8.0;
// The column rule between the folder and the file column lies this far right of the area's left.
inline constexpr int kColumnRule = 53;

// The window's area shrunk vertically by the two rules and their bands.
struct ListArea {
    int x1, top, x2, bottom;
    int Height() const { return bottom - top; }
};

ListArea ListAreaOf(const Rect& area);
// h / 8 rounded, halves to the even neighbour; no rows for an area without height.
int RowCount(const ListArea& list);

struct ScrollOffsets {
    int64_t folder = 0;
    int64_t file = 0;
};

enum class Redraw { No, Yes };

// Scrolls each column whose upper or lower band holds the click by one page (h / 8) up or down,
// rounded; the four bands are tested independently, so a click on the column rule scrolls both.
Redraw ScrollByBands(const ListArea& list, Click click, ScrollOffsets& offsets);
// A negative offset becomes 0; one past the first free entry of the list becomes that entry's
// number, so that the last scroll shows an empty column and a further one goes no further. A
// full list counts the entry after its last as its first free one.
int64_t ClampOffset(int64_t offset, const std::vector<std::string>& list);
void ClampOffsets(ScrollOffsets& offsets, const WandrLists& lists);

// The row (1 to rows) whose eight pixels hold y, or 0: rows start one pixel below the top.
int RowAt(const ListArea& list, int y);
// Whether the click lies in the rows of the folder column or of the file column.
bool InFolderColumn(const ListArea& list, Click click);
bool InFileColumn(const ListArea& list, Click click);

// The path with "\" added unless it ends with one, and the name after it.
std::string PathWithName(std::string_view path, std::string_view name);
// The listing of a path covers the folder with a "\" after it; an empty path is the root of the
// current drive.
std::string ListingPathOf(std::string_view path);
// One folder up: a path longer than three characters loses its last "\" and what follows it
// (C:\DOS gives C:); a drive root, a bare drive and a path without "\" stay.
std::string ParentPath(std::string_view path);
// The path a folder entry leads to: up for the parent entry, the drive for a drive entry
// ("[D:]" gives D:), else the folder below the path.
std::string PathAfterFolderClick(std::string_view path, std::string_view entry);

} // namespace korvex
