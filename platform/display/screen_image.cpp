/*
 * Turns the console's screen memory into window pixels in separate steps. TakeSnapshot copies what
 * the current mode shows, and ShowsSnapshot tells whether the console still matches that copy, so
 * an unchanged screen need not be drawn again. RenderSnapshot draws the copy into an ARGB frame,
 * and ScaleIntoWindow stretches an area of that frame into the viewport. The frame also remembers
 * which text cells it holds, so the same Frame should be passed in again for text drawing to stay
 * incremental. ChangedArea finds the differing area by comparing two finished frames.
 */
#include "platform/display/screen_image.h"

#include "platform/display/host_input.h"
#include "platform/video/shots.h"

#include <algorithm>
#include <cstring>

namespace korvex {
namespace {

// The VGA's default cursor for 16-line characters covers scan lines 13 and 14.
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

// The top byte is full opacity, followed by red, green and blue: the entry {255, 128, 0} becomes
// 0xFFFF8000.
uint32_t Argb(const uint8_t (&palette)[256][3], uint8_t index) {
    const uint8_t* rgb = palette[index];
    return 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]);
}

struct PointerCell {
    bool shown;
    uint8_t column, row;
};

PointerCell PointerCellOf(const ConsoleState& console) {
    const MouseState& mouse = console.mouse;
    // Text mode positions count 8 units per cell in both directions, so (100, 50) is column 12,
    // row 6. The clamp keeps a position beyond the screen on its last cell, which also makes the
    // narrowing to uint8_t lossless.
    int column = std::clamp(mouse.x.load(std::memory_order_relaxed) / 8, 0, kTextColumns - 1);
    int row = std::clamp(mouse.y.load(std::memory_order_relaxed) / 8, 0, kTextRows - 1);
    return {mouse.cursor_shown != 0, uint8_t(column), uint8_t(row)};
}

bool TextCursorOn(const ConsoleState& console, bool blink_lit) {
    return blink_lit && console.text.cursor_visible != 0;
}

bool IsMode(uint8_t mode, VideoMode wanted) {
    return mode == static_cast<uint8_t>(wanted);
}

// Writes kVideoBytes pixels without a size check, so the frame must already have been sized for
// the graphics picture, as RenderSnapshot does.
void RenderGraphics(const ScreenSnapshot& snapshot, Frame& frame) {
    for (int i = 0; i < kVideoBytes; ++i) {
        frame.argb[i] = Argb(snapshot.palette, snapshot.video[i]);
    }
}

// What a cell shows: its character, its attribute (the pointer's cell inverted) and whether the
// text cursor is lit in it; the top bit marks a cell as drawn.
uint32_t CellShown(const ScreenSnapshot& snapshot, int cell, int cursor_cell) {
    TextCell shown = snapshot.text.cells[cell];
    if (snapshot.pointer_cell_shown != 0 &&
        cell == snapshot.pointer_row * kTextColumns + snapshot.pointer_column) {
        shown.attribute = PointerCellAttribute(shown.attribute);
    }
    uint32_t cursor = cell == cursor_cell ? 1u : 0u;
    // A letter A (0x41) with attribute 0x07 and no cursor packs to 0x80000741. The top bit makes
    // every packed value differ from the 0 that stands for a cell not drawn yet, even that of a
    // cell whose character and attribute are both 0.
    return 0x80000000u | cursor << 16 | uint32_t(shown.attribute) << 8 | shown.character;
}

void DrawCell(const ScreenSnapshot& snapshot, const ConsoleFont& font, int cell, uint32_t shown,
              Frame& frame) {
    // Takes apart the value that CellShown packed: the cast to uint8_t cuts off the cursor and
    // drawn bits above the attribute.
    TextCell text_cell{static_cast<uint8_t>(shown & 0xFF), static_cast<uint8_t>(shown >> 8)};
    CellPixels pixels = DrawTextCell(text_cell, font);
    if ((shown >> 16 & 1) != 0) {
        // The cursor's underline takes the colour of the cell's character.
        for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
            // The pixels are still palette indices here, so the low four bits of the attribute,
            // the character's colour, can be filled in directly.
            pixels[line].fill(text_cell.attribute & 0x0F);
        }
    }
    const int left = (cell % kTextColumns) * kGlyphWidth;
    const int top = (cell / kTextColumns) * kGlyphHeight;
    for (int y = 0; y < kGlyphHeight; ++y) {
        uint32_t* row = &frame.argb[size_t(top + y) * frame.width + left];
        for (int x = 0; x < kGlyphWidth; ++x) {
            row[x] = Argb(snapshot.palette, pixels[y][x]);
        }
    }
}

// Draws the cells that show something else than the frame holds: all of them after a change of
// the mode or the palette, otherwise those that changed, such as the cursor's cell as it blinks.
PixelArea RenderText(const ScreenSnapshot& snapshot, const ConsoleFont& font, Frame& frame) {
    const TextState& text = snapshot.text;
    int cursor_cell = -1;
    if (snapshot.text_cursor_on != 0) {
        // The console counts the cursor's row and column from 1: row 1, column 1 is cell 0 and row
        // 25, column 80 is cell 1999. Without a lit cursor `cursor_cell` stays -1, which matches
        // no cell.
        cursor_cell = (std::clamp(int(text.cursor_row), 1, kTextRows) - 1) * kTextColumns +
                      std::clamp(int(text.cursor_column), 1, kTextColumns) - 1;
    }
    // The remembered cells hold attributes, not colours, so a palette change would go unnoticed by
    // the comparison below. Emptying the list makes the resize fill it with zeros, and every cell
    // is then drawn again.
    if (std::memcmp(frame.palette, snapshot.palette, sizeof frame.palette) != 0) {
        frame.cells.clear();
        std::memcpy(frame.palette, snapshot.palette, sizeof frame.palette);
    }
    frame.cells.resize(size_t(kTextRows) * kTextColumns, 0);
    // The bounds start inside out, so the first changed cell sets all four, and a last_row still
    // at -1 afterwards means that nothing was drawn.
    int first_row = kTextRows, last_row = -1, first_column = kTextColumns, last_column = -1;
    for (int cell = 0; cell < kTextRows * kTextColumns; ++cell) {
        uint32_t shown = CellShown(snapshot, cell, cursor_cell);
        if (frame.cells[cell] != shown) {
            DrawCell(snapshot, font, cell, shown, frame);
            frame.cells[cell] = shown;
            first_row = std::min(first_row, cell / kTextColumns);
            last_row = std::max(last_row, cell / kTextColumns);
            first_column = std::min(first_column, cell % kTextColumns);
            last_column = std::max(last_column, cell % kTextColumns);
        }
    }
    if (last_row < 0) {
        return {};
    }
    // The bounds are inclusive cell numbers, hence the + 1: a single changed cell gives an area
    // one glyph wide and one glyph high.
    return {first_column * kGlyphWidth, first_row * kGlyphHeight,
            (last_column - first_column + 1) * kGlyphWidth,
            (last_row - first_row + 1) * kGlyphHeight};
}

} // namespace

// Only the parts that the mode shows are copied; the others keep what an earlier snapshot left in
// them. Code that reads a snapshot must therefore look at its mode first.
void TakeSnapshot(const ConsoleState& console, bool blink_lit, ScreenSnapshot& snapshot) {
    snapshot.mode = console.video_mode;
    std::memcpy(snapshot.palette, console.palette, sizeof snapshot.palette);
    if (IsMode(snapshot.mode, VideoMode::Graphics)) {
        std::memcpy(snapshot.video, console.video, sizeof snapshot.video);
    } else if (IsMode(snapshot.mode, VideoMode::Text)) {
        std::memcpy(&snapshot.text, &console.text, sizeof snapshot.text);
        snapshot.text_cursor_on = TextCursorOn(console, blink_lit) ? 1 : 0;
        PointerCell pointer = PointerCellOf(console);
        snapshot.pointer_cell_shown = pointer.shown ? 1 : 0;
        snapshot.pointer_column = pointer.column;
        snapshot.pointer_row = pointer.row;
    }
}

bool ShowsSnapshot(const ConsoleState& console, bool blink_lit, const ScreenSnapshot& snapshot) {
    if (console.video_mode != snapshot.mode ||
        std::memcmp(console.palette, snapshot.palette, sizeof snapshot.palette) != 0) {
        return false;
    }
    if (IsMode(snapshot.mode, VideoMode::Graphics)) {
        return std::memcmp(console.video, snapshot.video, sizeof snapshot.video) == 0;
    }
    if (IsMode(snapshot.mode, VideoMode::Text)) {
        PointerCell pointer = PointerCellOf(console);
        // The position counts only while the pointer is shown, so moving a hidden pointer causes
        // no redraw.
        bool same_pointer = pointer.shown == (snapshot.pointer_cell_shown != 0) &&
                            (!pointer.shown || (pointer.column == snapshot.pointer_column &&
                                                pointer.row == snapshot.pointer_row));
        return same_pointer && TextCursorOn(console, blink_lit) == (snapshot.text_cursor_on != 0) &&
               std::memcmp(&console.text, &snapshot.text, sizeof snapshot.text) == 0;
    }
    // In the remaining mode the picture is one plain colour from the palette, so the mode and
    // palette compared above decide alone.
    return true;
}

uint8_t PointerCellAttribute(uint8_t attribute) {
    // The mask drops bits 3 and 7, and the exclusive or then flips both colours: 0x07 becomes
    // 0x70, and 0x1F becomes 0x60.
    return static_cast<uint8_t>((attribute & 0x77) ^ 0x77);
}

PixelArea RenderSnapshot(const ScreenSnapshot& snapshot, const ConsoleFont& font, Frame& frame) {
    PictureSize size = PictureSizeOf(static_cast<VideoMode>(snapshot.mode));
    bool text = IsMode(snapshot.mode, VideoMode::Text);
    // After a change of size the old pixels sit at other offsets, and after another mode they are
    // no text at all. Clearing the cells in both cases makes the next text picture draw itself in
    // full.
    if (!text || frame.width != size.width_px || frame.height != size.height_px) {
        frame.cells.clear(); // the frame's cells, if any, show nothing of this picture
    }
    frame.width = size.width_px;
    frame.height = size.height_px;
    if (text) {
        // At an unchanged size, resize leaves the pixels alone. RenderText depends on that, since
        // it skips the cells that the frame already shows.
        frame.argb.resize(size_t(size.width_px) * size.height_px);
        return RenderText(snapshot, font, frame);
    }
    frame.argb.assign(size_t(size.width_px) * size.height_px, Argb(snapshot.palette, 0));
    if (IsMode(snapshot.mode, VideoMode::Graphics)) {
        RenderGraphics(snapshot, frame);
    }
    return {0, 0, frame.width, frame.height};
}

// Gives the smallest rectangle that holds every differing pixel: differences at (3, 2) and (10, 5)
// give x 3, y 2, width 8, height 4. Frames of unequal size count as changed throughout, and equal
// ones give an empty area.
PixelArea ChangedArea(const Frame& before, const Frame& after) {
    if (before.width != after.width || before.height != after.height ||
        before.argb.size() != after.argb.size()) {
        return {0, 0, after.width, after.height};
    }
    const int width = after.width;
    auto row_differs = [&](int y) {
        return std::memcmp(&before.argb[size_t(y) * width], &after.argb[size_t(y) * width],
                           size_t(width) * sizeof(uint32_t)) != 0;
    };
    int top = 0;
    while (top < after.height && !row_differs(top)) {
        ++top;
    }
    if (top == after.height) {
        return {};
    }
    int bottom = after.height - 1;
    // Needs no bound of its own, because row `top` is known to differ and stops the loop there at
    // the latest.
    while (!row_differs(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint32_t* old_row = &before.argb[size_t(y) * width];
        const uint32_t* new_row = &after.argb[size_t(y) * width];
        // Each row is searched only outside the bounds found so far, so the scans shrink as the
        // rectangle widens.
        for (int x = 0; x < left; ++x) {
            if (old_row[x] != new_row[x]) {
                left = x;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (old_row[x] != new_row[x]) {
                right = x;
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

namespace {

// The first window pixel (from the viewport's edge) that shows picture pixel `at` or one after
// it: window pixel w shows picture pixel w * picture / shown.
int FirstShowing(int at, int shown, int picture) {
    // Rounds up: with 640 picture pixels drawn 960 wide, pixel 1 starts at (960 + 639) / 640 = 2,
    // and indeed window pixel 1 still shows picture pixel 0 while 2 shows 1.
    return static_cast<int>((int64_t(at) * shown + picture - 1) / picture);
}

} // namespace

PixelArea ScaleIntoWindow(const Frame& frame, PixelArea area, const Viewport& viewport,
                          const WindowPixels& window) {
    if (area.Empty() || frame.width <= 0 || frame.height <= 0 || viewport.width <= 0 ||
        viewport.height <= 0) {
        return {};
    }
    int left = std::max(0, viewport.x + FirstShowing(area.x, viewport.width, frame.width));
    // The far edge is where the first picture pixel after the area begins, so it is exclusive, and
    // areas that adjoin in the picture adjoin in the window without gap or overlap. The max and
    // min cut off whatever lies outside the window.
    int right = std::min(
        window.width, viewport.x + FirstShowing(area.x + area.width, viewport.width, frame.width));
    int top = std::max(0, viewport.y + FirstShowing(area.y, viewport.height, frame.height));
    int bottom = std::min(window.height, viewport.y + FirstShowing(area.y + area.height,
                                                                   viewport.height, frame.height));
    if (left >= right || top >= bottom) {
        return {};
    }
    // The source column of each window column is the same in every row, so the divisions are done
    // once, ahead of the loop.
    std::vector<int> columns(size_t(right - left));
    for (int x = left; x < right; ++x) {
        columns[size_t(x - left)] =
            static_cast<int>(int64_t(x - viewport.x) * frame.width / viewport.width);
    }
    int drawn_source_row = -1;
    for (int y = top; y < bottom; ++y) {
        int source_row = static_cast<int>(int64_t(y - viewport.y) * frame.height / viewport.height);
        uint32_t* target = window.pixels + size_t(y) * window.pitch_px + left;
        if (source_row == drawn_source_row) {
            // When the picture is enlarged, several window rows show the same source row, and the
            // repeats are copied from the row above. The topmost row cannot get here, as
            // drawn_source_row starts at -1, so nothing above the area is read.
            std::memcpy(target, target - window.pitch_px, columns.size() * sizeof(uint32_t));
            continue;
        }
        const uint32_t* source = &frame.argb[size_t(source_row) * frame.width];
        for (size_t i = 0; i < columns.size(); ++i) {
            target[i] = source[columns[i]];
        }
        drawn_source_row = source_row;
    }
    return {left, top, right - left, bottom - top};
}

ConsoleFont BlockFont() {
    ConsoleFont font{};
    for (int code = 0; code < kGlyphCount; ++code) {
        if (code == 0 || code == ' ' || code == 255) {
            continue;
        }
        for (int line = 2; line <= 12; ++line) {
            font.glyphs[code][line] = 0x7E;
        }
    }
    return font;
}

} // namespace korvex
