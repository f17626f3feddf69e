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

void RenderGraphics(const ScreenSnapshot& snapshot, Frame& frame) {
    for (int i = 0; i < kVideoBytes; ++i) {
        frame.argb[i] = Argb(snapshot.palette, snapshot.video[i]);
    }
}

void RenderText(const ScreenSnapshot& snapshot, const ConsoleFont& font, Frame& frame) {
    TextState text = snapshot.text;
    if (snapshot.pointer_cell_shown != 0) {
        TextCell& cell = text.cells[snapshot.pointer_row * kTextColumns + snapshot.pointer_column];
        cell.attribute = PointerCellAttribute(cell.attribute);
    }
    IndexedImage image = RenderTextScreen(text, snapshot.palette, font);
    if (snapshot.text_cursor_on != 0) {
        int row = std::clamp(int(text.cursor_row), 1, kTextRows) - 1;
        int column = std::clamp(int(text.cursor_column), 1, kTextColumns) - 1;
        uint8_t colour = text.cells[row * kTextColumns + column].attribute & 0x0F;
        for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
            uint8_t* pixels = &image.pixels[size_t(row * kGlyphHeight + line) * image.width +
                                            size_t(column * kGlyphWidth)];
            std::fill(pixels, pixels + kGlyphWidth, colour);
        }
    }
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        frame.argb[i] = Argb(snapshot.palette, image.pixels[i]);
    }
}

} // namespace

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
        bool same_pointer = pointer.shown == (snapshot.pointer_cell_shown != 0) &&
                            (!pointer.shown || (pointer.column == snapshot.pointer_column &&
                                                pointer.row == snapshot.pointer_row));
        return same_pointer && TextCursorOn(console, blink_lit) == (snapshot.text_cursor_on != 0) &&
               std::memcmp(&console.text, &snapshot.text, sizeof snapshot.text) == 0;
    }
    return true;
}

uint8_t PointerCellAttribute(uint8_t attribute) {
    return static_cast<uint8_t>((attribute & 0x77) ^ 0x77);
}

void RenderSnapshot(const ScreenSnapshot& snapshot, const ConsoleFont& font, Frame& frame) {
    PictureSize size = PictureSizeOf(static_cast<VideoMode>(snapshot.mode));
    frame.width = size.width_px;
    frame.height = size.height_px;
    frame.argb.assign(size_t(size.width_px) * size.height_px, Argb(snapshot.palette, 0));
    if (IsMode(snapshot.mode, VideoMode::Graphics)) {
        RenderGraphics(snapshot, frame);
    } else if (IsMode(snapshot.mode, VideoMode::Text)) {
        RenderText(snapshot, font, frame);
    }
}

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
    while (!row_differs(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint32_t* old_row = &before.argb[size_t(y) * width];
        const uint32_t* new_row = &after.argb[size_t(y) * width];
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
    int right = std::min(
        window.width, viewport.x + FirstShowing(area.x + area.width, viewport.width, frame.width));
    int top = std::max(0, viewport.y + FirstShowing(area.y, viewport.height, frame.height));
    int bottom = std::min(window.height, viewport.y + FirstShowing(area.y + area.height,
                                                                   viewport.height, frame.height));
    if (left >= right || top >= bottom) {
        return {};
    }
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
