/*
 * Paints a list area with folders on the left and files on the right of a three-pixel divider.
 * RedrawListArea clears the area, draws the divider and then fills each side from its own list and
 * scroll offset. A file's icon is filled with the colour TypeColour finds for the end of its name.
 */
#include "apps/wandr/wandr_drawing.h"

#include "common/screen.h"
#include "common/vector_font.h"

#include <array>
#include <string>

namespace korvex {

namespace {

constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kNameColour = 12;

struct TypeRow {
    // Rows with fewer than nine endings leave empty strings in the remaining slots, which the
    // search has to skip.
    std::array<std::string_view, 9> endings;
    int colour;
};

constexpr std::array<TypeRow, 5> kTypeColours = {{
    {{".sys", ".cab", ".ini"}, 4},
    {{".exe", ".bat", ".com"}, 10},
    {{".txt", ".doc", ".1st", ".dat"}, 15},
    {{".bmp", ".jpg", ".gif", ".pic", ".gem", ".cut", ".blp", ".bld", ".pcx"}, 11},
    {{".bas", ".pas"}, 13},
}};

std::string LowerEnding(std::string_view name) {
    // Takes the last four characters, or the whole of a shorter name: "README.TXT" gives ".txt",
    // while "page.html" gives "html" and matches no row.
    std::string ending(name.substr(name.size() < 4 ? 0 : name.size() - 4));
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ending;
}

int RowTop(const ListArea& list, int r) {
    // Rows count from 1 and are 8 pixels high: row 1 starts at top + 1, row 2 at top + 9.
    return list.top + 8 * r - 7;
}

} // namespace

int TypeColour(std::string_view name) {
    const std::string ending = LowerEnding(name);
    for (const TypeRow& row : kTypeColours) {
        for (std::string_view known : row.endings) {
            // Without the test for empty, an empty name would equal the first unused slot and get
            // colour 4.
            if (!known.empty() && known == ending) {
                return row.colour;
            }
        }
    }
    return kBlack;
}

void DrawRules(Screen& screen, const Rect& area) {
    screen.Line(area.x1, area.y1 + 6, area.x2, area.y1 + 6, kWhite);
    screen.Line(area.x1, area.y2 - 6, area.x2, area.y2 - 6, kWhite);
}

void DrawFolderIcon(Screen& screen, int x, int y) {
    screen.Line(x, y, x + 3, y, kLightGrey);
    screen.Line(x, y, x, y + 4, kLightGrey);
    screen.Line(x, y + 4, x + 5, y + 4, kLightGrey);
    screen.Line(x + 5, y + 4, x + 5, y + 1, kLightGrey);
    screen.Line(x + 5, y + 1, x + 3, y + 1, kLightGrey);
    // The fill spreads until it meets light grey, so the outline above must be closed first and in
    // that same colour.
    screen.Paint(x + 1, y + 1, kYellow, kLightGrey);
}

void DrawFileIcon(Screen& screen, int x, int y, std::string_view name) {
    screen.Box(x, y, x + 4, y + 4, kLightGrey, Fill::No);
    // Blanks the top right corner. The fill stays inside, and the grey point set after it draws
    // the outline around the missing corner.
    screen.SetPoint(x + 4, y, kBlack);
    screen.Paint(x + 1, y + 1, TypeColour(name), kLightGrey);
    screen.SetPoint(x + 3, y + 1, kLightGrey);
}

void RedrawListArea(Screen& screen, const ListArea& list, const ScrollOffsets& offsets,
                    const WandrLists& lists) {
    screen.FillBox(list.x1, list.top, list.x2, list.bottom, kBlack);
    screen.Line(list.x1 + 53, list.top, list.x1 + 53, list.bottom, kWhite);
    screen.Line(list.x1 + 54, list.top, list.x1 + 54, list.bottom, kLightGrey);
    screen.Line(list.x1 + 55, list.top, list.x1 + 55, list.bottom, kDarkGrey);
    const int rows = RowCount(list);
    for (int r = 1; r <= rows; ++r) {
        // With an offset of 5, row 1 shows entry 6. An empty entry leaves its row blank.
        const std::string& folder = ListEntry(lists.folders, offsets.folder + r);
        if (!folder.empty()) {
            DrawFolderIcon(screen, list.x1 + 1, RowTop(list, r));
            // The icon covers x1 + 1 to x1 + 6, so the name begins right after it.
            DrawText(screen, folder, list.x1 + 7, RowTop(list, r), kNameColour);
        }
    }
    // The files have an offset of their own, so the two sides scroll independently.
    for (int r = 1; r <= rows; ++r) {
        const std::string& file = ListEntry(lists.files, offsets.file + r);
        if (!file.empty()) {
            DrawFileIcon(screen, list.x1 + 57, RowTop(list, r), file);
            DrawText(screen, file, list.x1 + 64, RowTop(list, r), kNameColour);
        }
    }
}

} // namespace korvex
