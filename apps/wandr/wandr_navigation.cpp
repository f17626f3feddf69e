/*
 * Works out what a click means from plain values, without drawing or touching the disk. A click in
 * a band moves a column's offset; a click in the rows gives a row number, which the caller adds to
 * the offset to find the entry. ScrollByBands may leave an offset negative or past the end, so
 * ClampOffsets has to follow it. The path functions then turn the entry's text into the next path.
 */
#include "apps/wandr/wandr_navigation.h"

#include "common/rounding.h"

#include <algorithm>

namespace korvex {

namespace {

bool Between(int64_t low, int64_t value, int64_t high) {
    return low <= value && value <= high;
}

bool InUpperBand(const ListArea& list, int y) {
    // Both ends count, so the band is seven pixels high. It includes the list's top line, where
    // RowAt gives 0 and so no entry is picked.
    return Between(list.top - 6, y, list.top);
}

bool InLowerBand(const ListArea& list, int y) {
    return Between(list.bottom, y, list.bottom + 6);
}

// The parent entry "[..]" has the same length and brackets as "[D:]", so it has to be ruled out by
// name.
bool IsDriveEntry(std::string_view entry) {
    return entry.size() == 4 && entry.front() == '[' && entry.back() == ']' &&
           entry != kParentEntry;
}

// Offsets stay whole numbers; a page is a real number of rows, and so the sum is rounded.
int64_t ScrolledBy(int64_t offset, double pages) {
    // A list 100 pixels high has pages of 12.5 rows: from offset 0 a page down leads to 12, from
    // offset 1 (13.5) to 14.
    return RoundHalfEven(static_cast<double>(offset) + pages);
}

} // namespace

ListArea ListAreaOf(const Rect& area) {
    return {area.x1, area.y1 + 7, area.x2, area.y2 - 7};
}

int RowCount(const ListArea& list) {
    return static_cast<int>(std::max<int64_t>(0, RoundHalfEven(list.Height() / kRowHeight)));
}

Redraw ScrollByBands(const ListArea& list, Click click, ScrollOffsets& offsets) {
    const double page = list.Height() / kRowHeight;
    const bool folder_column = Between(list.x1, click.x, list.x1 + kColumnRule);
    const bool file_column = Between(list.x1 + kColumnRule, click.x, list.x2);
    Redraw redraw = Redraw::No;
    auto scroll = [&](bool hit, int64_t& offset, double pages) {
        if (hit) {
            offset = ScrolledBy(offset, pages);
            redraw = Redraw::Yes;
        }
    };
    scroll(folder_column && InUpperBand(list, click.y), offsets.folder, -page);
    scroll(folder_column && InLowerBand(list, click.y), offsets.folder, page);
    scroll(file_column && InUpperBand(list, click.y), offsets.file, -page);
    scroll(file_column && InLowerBand(list, click.y), offsets.file, page);
    return redraw;
}

int64_t ClampOffset(int64_t offset, const std::vector<std::string>& list) {
    offset = std::max<int64_t>(offset, 0);
    const auto free = std::find_if(list.begin(), list.end(),
                                   [](const std::string& entry) { return entry.empty(); });
    // With five entries in use this is 6; at that offset row 1 stands for entry 7, which is free
    // too.
    const int64_t first_free = (free - list.begin()) + 1;
    return std::min(offset, first_free);
}

void ClampOffsets(ScrollOffsets& offsets, const WandrLists& lists) {
    offsets.file = ClampOffset(offsets.file, lists.files);
    offsets.folder = ClampOffset(offsets.folder, lists.folders);
}

int RowAt(const ListArea& list, int y) {
    // Widened before subtracting, so that extreme coordinates cannot overflow an int.
    const int64_t below_top = static_cast<int64_t>(y) - list.top;
    if (below_top < 1) {
        return 0;
    }
    // Rounds up: 1 to 8 pixels below the top give row 1, and 9 gives row 2.
    const int64_t row = (below_top + 7) / 8;
    // A height of 100 has 12 rows; 97 pixels below the top would be row 13, in the leftover strip,
    // and gives 0.
    return row <= RowCount(list) ? static_cast<int>(row) : 0;
}

bool InFolderColumn(const ListArea& list, Click click) {
    return Between(list.x1, click.x, list.x1 + kColumnRule) &&
           Between(list.top, click.y, list.bottom);
}

bool InFileColumn(const ListArea& list, Click click) {
    // The 1 leaves the column rule to the folder column, so a click on it cannot pick from both
    // lists.
    return Between(static_cast<int64_t>(list.x1) + kColumnRule + 1, click.x, list.x2) &&
           Between(list.top, click.y, list.bottom);
}

std::string PathWithName(std::string_view path, std::string_view name) {
    std::string joined(path);
    if (joined.empty() || joined.back() != '\\') {
        joined += '\\';
    }
    return joined + std::string(name);
}

std::string ListingPathOf(std::string_view path) {
    return PathWithName(path, "");
}

std::string ParentPath(std::string_view path) {
    const size_t last = path.rfind('\\');
    // The length test comes first because "C:\" does contain a "\" and would otherwise be cut to
    // "C:".
    if (path.size() <= 3 || last == std::string_view::npos) {
        return std::string(path);
    }
    return std::string(path.substr(0, last));
}

std::string PathAfterFolderClick(std::string_view path, std::string_view entry) {
    if (entry == kParentEntry) {
        return ParentPath(path);
    }
    if (IsDriveEntry(entry)) {
        return std::string(entry.substr(1, 2));
    }
    return PathWithName(path, entry);
}

} // namespace korvex
