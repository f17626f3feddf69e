#pragma once

// What a window display decides about the host's input and its picture, as pure functions: which
// DOS keys typed text gives, where the picture sits in the window, which driver position the host
// pointer stands for and back, and the window's scale.

#include "platform/console/console_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The keys that typed UTF-8 text gives: each character as its code page 437 byte; control
// characters and characters that code page 437 lacks give nothing.
std::vector<uint16_t> DosKeysForText(std::string_view utf8);

struct PictureSize {
    int width_px;
    int height_px;
};
// The picture a video mode shows: 320x200 in 13h, the 80x25 cells of 8x16 in text mode, 640x480
// in 12h.
PictureSize PictureSizeOf(VideoMode mode);

// Where the picture is drawn in the window.
struct Viewport {
    int x, y, width, height;
    bool operator==(const Viewport&) const = default;
};
// The picture centred in the window with its aspect kept: the largest size that fits, or the
// largest whole multiple of the picture's size when that fills at least three quarters of it.
Viewport FitPicture(PictureSize picture, int window_width, int window_height);

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
// The driver position that the host pointer at a window position stands for, before the
// driver's ranges: pixels in 13h and 12h; in text mode eighths of a cell, on the cell's corner.
// A window position outside the picture counts as the nearest edge of the picture.
Point DriverPointAt(VideoMode mode, const Viewport& viewport, Point window);
// The window position that shows a driver position: the middle of the picture area it covers,
// so that the host pointer put there maps back to the same position.
Point WindowPointOf(VideoMode mode, const Viewport& viewport, Point driver);

inline constexpr int kDefaultScale = 3;
inline constexpr int kMaxScale = 8;
struct ScaleSetting {
    int scale = kDefaultScale;
    std::optional<std::string> problem; // why the setting was not taken
};
// KORVEX_SCALE's value (nothing for unset): a whole number from 1 to kMaxScale.
ScaleSetting ParseScale(const char* setting);

// Whether the window's mouse and keyboard feed the console: only after the input script has
// been played, or from the start when there is none.
bool LiveInputAllowed(bool script_given, const ScriptState& script);

} // namespace korvex
