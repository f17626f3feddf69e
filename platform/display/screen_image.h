#pragma once

// What a window shows of the console, decided without a window: a copy of the screen taken at
// once (so that a program drawing meanwhile cannot tear a frame, and so that an unchanged screen
// costs no drawing), and that copy drawn as 32-bit pixels.
//   mode 13h   320x200 from video memory through the palette
//   mode 03h   640x400 with the 8x16 font and the text colours, the blinking underline of the
//              text cursor, and the mouse driver's own cursor as DOS drivers show it in text
//              mode: the pointer's cell with its colours inverted
//   mode 12h   640x480 black: the console keeps no memory for this mode

#include "platform/console/console_layout.h"
#include "platform/display/host_input.h"
#include "platform/video/console_font.h"

#include <cstdint>
#include <vector>

namespace korvex {

struct ScreenSnapshot {
    uint8_t mode;
    uint8_t text_cursor_on;     // the text cursor is shown and in the lit half of its blink
    uint8_t pointer_cell_shown; // the mouse driver's text cursor is shown
    uint8_t pointer_column;     // its cell, from 0
    uint8_t pointer_row;
    uint8_t palette[256][3];
    uint8_t video[kVideoBytes]; // what mode 13h shows
    TextState text;             // what text mode shows
};

// Copies what the console's mode shows; the fields of the other modes are left as they were.
void TakeSnapshot(const ConsoleState& console, bool blink_lit, ScreenSnapshot& snapshot);
// Whether the console shows what the snapshot holds, compared in place: an unchanged screen,
// which is most frames, costs a comparison and no copy.
bool ShowsSnapshot(const ConsoleState& console, bool blink_lit, const ScreenSnapshot& snapshot);

// The attribute of the cell under the driver's text cursor: the Microsoft driver's default
// masks (screen mask 77FFh, cursor mask 7700h) keep the character, drop blink and intensity and
// invert both colours.
uint8_t PointerCellAttribute(uint8_t attribute);

// A rectangle of pixels.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelArea&) const = default;
};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // 0xAARRGGBB, row after row
    // In text mode, what each cell of the picture shows (character, attribute, cursor) and the
    // palette it was drawn with, so that the next snapshot redraws only the cells that differ.
    std::vector<uint32_t> cells;
    uint8_t palette[256][3]{};
};
// Makes the frame show the snapshot; gives the area it drew anew: in text mode, once the frame
// shows text, the cells that changed (nothing when none did), otherwise all of the frame.
PixelArea RenderSnapshot(const ScreenSnapshot& snapshot, const ConsoleFont& font, Frame& frame);

// The smallest area outside which two frames are equal: nothing when they are equal, all of
// `after` when their sizes differ. A window puts only this area on the screen, so that the
// cursor's blink or a pointer's move costs a few cells, not the whole picture.
PixelArea ChangedArea(const Frame& before, const Frame& after);

// A window's pixels (0xAARRGGBB), `pitch_px` pixels from the start of one row to the next.
struct WindowPixels {
    uint32_t* pixels;
    int width, height, pitch_px;
};
// Draws the `area` of the frame into the window where the viewport shows it, each window pixel
// the frame pixel under it (nearest neighbour, so a part drawn alone matches the whole drawn at
// once), and gives the window's rectangle that it drew.
PixelArea ScaleIntoWindow(const Frame& frame, PixelArea area, const Viewport& viewport,
                          const WindowPixels& window);

// A stand-in for a missing console font: every character but the blank ones as a box, so the
// text screen's layout and colours still show.
ConsoleFont BlockFont();

} // namespace korvex
