/*
 * Holds the arithmetic between the host's window and the PC's picture, together with the reading
 * of typed text and of the scale setting. FitPicture places the picture, whose size PictureSizeOf
 * gives, and the resulting viewport is what DriverPointAt and WindowPointOf use to map the pointer
 * in either direction. Nothing here keeps state, so the mapping is right only while the viewport
 * passed in belongs to the mode passed with it.
 */
#include "platform/display/host_input.h"

#include "platform/input/keyboard.h"
#include "platform/video/codepage437.h"

#include <algorithm>

namespace korvex {
namespace {

constexpr int kCellWidthPx = 8;
constexpr int kCellHeightPx = 16;
constexpr int kDriverUnitsPerCell = 8;

// One picture pixel of the position, counting the window position outside as the nearest edge.
int PicturePixel(int window, int origin, int extent, int picture) {
    // With the picture's 320 columns drawn 960 wide from x = 20, window x 500 gives 480 * 320 /
    // 960 = 160. The clamp stops at extent - 1, so the result stays below `picture`, and the inner
    // max keeps the clamp's bounds in order for an empty extent.
    long long offset = std::clamp(window - origin, 0, std::max(extent - 1, 0));
    return static_cast<int>(offset * picture / std::max(extent, 1));
}

// The middle of the window area that shows picture pixel `pixel`.
int WindowCoordinate(int pixel, int origin, int extent, int picture) {
    // Doubling both sides adds half a pixel without fractions: pixel 160 of 320, drawn 960 wide
    // from x = 20, gives 20 + 321 * 960 / 640 = 501, which PicturePixel turns back into 160.
    return origin + static_cast<int>((2LL * pixel + 1) * extent / (2LL * picture));
}

} // namespace

std::vector<uint16_t> DosKeysForText(std::string_view utf8) {
    std::vector<uint16_t> keys;
    while (!utf8.empty()) {
        std::optional<Utf8Character> decoded = DecodeUtf8(utf8);
        if (!decoded) {
            // Skipping a single byte after a failed decode lets the loop pick up again at the next
            // valid character and guarantees that it ends.
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(decoded->length);
        if (decoded->character < 0x20 || decoded->character == 0x7F) {
            continue;
        }
        std::optional<uint8_t> code = UnicodeToCp437(decoded->character);
        if (code && *code != 0) {
            keys.push_back(*code);
        }
    }
    return keys;
}

PictureSize PictureSizeOf(VideoMode mode) {
    switch (mode) {
    case VideoMode::Text:
        return {kTextColumns * kCellWidthPx, kTextRows * kCellHeightPx};
    case VideoMode::Vga640:
        return {640, 480};
    case VideoMode::Graphics:
        break;
    }
    return {kScreenWidth, kScreenHeight};
}

Viewport FitPicture(PictureSize picture, int window_width, int window_height) {
    window_width = std::max(window_width, 1);
    window_height = std::max(window_height, 1);
    int width = window_width;
    int height = window_height;
    // Cross-multiplying compares the two aspect ratios without division. When the window is the
    // narrower one its width is the limit and the height follows from it, otherwise the other way
    // round.
    if (static_cast<long long>(window_width) * picture.height_px <=
        static_cast<long long>(window_height) * picture.width_px) {
        height = std::max(window_width * picture.height_px / picture.width_px, 1);
    } else {
        width = std::max(window_height * picture.width_px / picture.height_px, 1);
    }
    // A whole multiple keeps every pixel the same size; it is taken unless it would leave much
    // of the window empty (text mode's 640x400 in the 960x600 of a scale-3 window).
    int whole = std::min(window_width / picture.width_px, window_height / picture.height_px);
    // 320x200 in a 1000x700 window first fits as 1000x625. The whole multiple is 3, and 4 * 960 >=
    // 3 * 1000, so 960x600 is taken and centred at (20, 50). A window smaller than the picture
    // gives 0 here and keeps the fractional fit.
    if (whole >= 1 && 4 * picture.width_px * whole >= 3 * width) {
        width = picture.width_px * whole;
        height = picture.height_px * whole;
    }
    return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

Point DriverPointAt(VideoMode mode, const Viewport& viewport, Point window) {
    PictureSize picture = PictureSizeOf(mode);
    int x = PicturePixel(window.x, viewport.x, viewport.width, picture.width_px);
    int y = PicturePixel(window.y, viewport.y, viewport.height, picture.height_px);
    if (mode == VideoMode::Text) {
        // Dividing before multiplying drops the position inside the cell: picture pixel (100, 50)
        // is column 12, row 3, and so driver position (96, 24).
        return {x / kCellWidthPx * kDriverUnitsPerCell, y / kCellHeightPx * kDriverUnitsPerCell};
    }
    return {x, y};
}

Point WindowPointOf(VideoMode mode, const Viewport& viewport, Point driver) {
    PictureSize picture = PictureSizeOf(mode);
    int x = std::clamp(driver.x, 0, picture.width_px - 1);
    int y = std::clamp(driver.y, 0, picture.height_px - 1);
    if (mode == VideoMode::Text) {
        // The middle of the cell, whose rows are twice as many pixels as driver units.
        x = x / kDriverUnitsPerCell * kCellWidthPx + kCellWidthPx / 2;
        // `y` was clamped to the picture's 400 pixel rows, but the driver counts only 8 units per
        // text row, so a large value could still name row 49; the min holds it to the last row.
        y = std::min(y / kDriverUnitsPerCell, kTextRows - 1) * kCellHeightPx + kCellHeightPx / 2;
    }
    return {WindowCoordinate(x, viewport.x, viewport.width, picture.width_px),
            WindowCoordinate(y, viewport.y, viewport.height, picture.height_px)};
}

ScaleSetting ParseScale(const char* setting) {
    ScaleSetting result;
    if (setting == nullptr || *setting == '\0') {
        return result;
    }
    std::string_view text = setting;
    // The limit of two characters keeps std::stoi within range. Text that is too long or holds
    // anything but digits becomes 0, which the range check below turns into the message.
    bool digits = text.size() <= 2 && std::all_of(text.begin(), text.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
    int value = digits ? std::stoi(std::string(text)) : 0;
    if (value < 1 || value > kMaxScale) {
        result.problem = "KORVEX_SCALE must be a whole number from 1 to " +
                         std::to_string(kMaxScale) + ", not \"" + std::string(text) + "\"";
        return result;
    }
    result.scale = value;
    return result;
}

bool LiveInputAllowed(bool script_given, const ScriptState& script) {
    return !script_given || script.finished != 0;
}

} // namespace korvex
