#include "server/desktop/icons.h"

#include "common/screen.h"
#include "common/vector_font.h"
#include "common/write_form.h"
#include "server/zul.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr int kCellWidth = 40, kCellHeight = 30;
constexpr int kLabelLineLength = 8, kLabelLines = 3;

int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The three file icons that differ only in colour and letters: a filled card whose corners take
// the window's body colour, so that it looks rounded.
void DrawCard(Screen& screen, int x, int y, int body_colour, int fill, std::string_view letters,
              int letters_dx) {
    screen.FillBox(x, y + 2, x + 20, y + 17, fill);
    screen.SetPoint(x, y + 2, body_colour);
    screen.SetPoint(x + 20, y + 2, body_colour);
    screen.SetPoint(x + 20, y + 17, body_colour);
    screen.SetPoint(x, y + 17, body_colour);
    DrawText(screen, letters, x + letters_dx, y + 7, 8);
}

using IconDrawer = void (*)(Screen&, int, int, int);

IconDrawer DrawerFor(IconType type) {
    switch (type) {
    case IconType::Text:
        return DrawTextIcon;
    case IconType::Basic:
        return DrawBasicIcon;
    case IconType::Program:
        return DrawProgramIcon;
    case IconType::Dos:
        break;
    }
    return DrawDosIcon;
}

} // namespace

IconType IconTypeOf(std::string_view lower_file) {
    const size_t dot = lower_file.find('.');
    if (dot == std::string_view::npos || dot + 1 >= lower_file.size()) {
        return IconType::Dos;
    }
    const std::string_view extension = lower_file.substr(dot + 1);
    struct Known {
        std::string_view extension;
        IconType type;
    };
    static constexpr Known kKnown[] = {
        {"exe", IconType::Program},
        {"bas", IconType::Basic},
        {"txt", IconType::Text},
    };
    for (const Known& known : kKnown) {
        if (extension == known.extension) {
            return known.type;
        }
    }
    return IconType::Dos;
}

std::vector<LabelLine> LabelLines(std::string_view label) {
    // The y of each line below the icon's y, by how many lines the label needs.
    static constexpr int kLineY[kLabelLines][kLabelLines] = {{7}, {5, 10}, {2, 7, 12}};
    const size_t shown = std::min<size_t>(label.size(), kLabelLineLength * kLabelLines);
    const int lines = shown <= kLabelLineLength ? 1 : shown <= 2 * kLabelLineLength ? 2 : 3;
    std::vector<LabelLine> result;
    for (int line = 0; line < lines; ++line) {
        const size_t start = static_cast<size_t>(line) * kLabelLineLength;
        result.push_back(
            {std::string(label.substr(start, std::min<size_t>(kLabelLineLength, shown - start))),
             kLineY[lines - 1][line]});
    }
    return result;
}

IconGrid IconGridOf(const WindowSlot& window) {
    return {FloorDiv(window.Y2 - window.Y1 - 16, kCellHeight),
            FloorDiv(window.X2 - window.X1 - 8, kCellWidth)};
}

int RecordsForGrid(const IconGrid& grid) {
    if (grid.rows <= 0 || grid.cols <= 0) {
        return 0;
    }
    return std::min(grid.rows * grid.cols + 1, kIconRecords);
}

std::vector<PlacedIcon> LayOutIcons(const WindowSlot& window,
                                    const std::vector<IconRecord>& records) {
    const IconGrid grid = IconGridOf(window);
    std::vector<PlacedIcon> placed;
    if (grid.rows <= 0 || grid.cols <= 0) {
        return placed;
    }
    int r = 0, c = 0;
    for (size_t i = 0; i < records.size() && r < grid.rows; ++i) {
        if (c == grid.cols) {
            c = 0;
            ++r;
        }
        ++c;
        const IconRecord& record = records[i];
        if (record.Label.empty() || r >= grid.rows) {
            continue;
        }
        PlacedIcon icon;
        icon.record = static_cast<int>(i) + 1;
        icon.column = c;
        icon.row = r;
        icon.x = window.X1 + kCellWidth * c - 25;
        icon.y = window.Y1 + kCellHeight * r + 20;
        icon.label_x = window.X1 + kCellWidth * c - 35;
        icon.type = IconTypeOf(LowerCase(record.File));
        icon.label = record.Label;
        placed.push_back(std::move(icon));
    }
    return placed;
}

void DrawTextIcon(Screen& screen, int x, int y, int body_colour) {
    DrawCard(screen, x, y, body_colour, 3, "TXT", 1);
}

void DrawBasicIcon(Screen& screen, int x, int y, int body_colour) {
    DrawCard(screen, x, y, body_colour, 2, "BAS", 2);
}

void DrawDosIcon(Screen& screen, int x, int y, int body_colour) {
    DrawCard(screen, x, y, body_colour, 1, "DOS", 2);
}

void DrawProgramIcon(Screen& screen, int x, int y, int /*body_colour*/) {
    screen.FillBox(x, y, x + 20, y + 20, 0);
    screen.FillBox(x + 3, y, x + 17, y + 5, 7);
    screen.FillBox(x + 14, y + 1, x + 15, y + 4, 0);
}

void DrawWindowIcons(Zul& zul, int slot) {
    if (zul.windows.OpenWindowCount <= 0 || slot < 1 || slot > kWindowSlots) {
        return;
    }
    const WindowSlot& window = zul.windows.Slot(slot);
    const int entry = FindWindowFile(zul.window_files, window.Title);
    const int wanted = RecordsForGrid(IconGridOf(window));
    if (entry == 0 || wanted == 0) {
        return;
    }
    WriteFormReader reader =
        WriteFormReader::FromFile(zul.machine.Drives(), zul.window_files.Entry(entry).WindowFile);
    const std::vector<IconRecord> records =
        ReadIconRecords(reader, wanted, FirstRecord::ReadBeforeEnd);
    for (const PlacedIcon& icon : LayOutIcons(window, records)) {
        DrawerFor(icon.type)(zul.screen, icon.x, icon.y, zul.settings.WindowBodyColour);
        for (const LabelLine& line : LabelLines(icon.label)) {
            zul.font.DrawText(zul.screen, line.text, icon.label_x, icon.y + line.dy,
                              zul.settings.IconLabelColour);
        }
    }
}

} // namespace korvex
