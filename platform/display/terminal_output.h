#pragma once

// What the terminal display writes, decided without a terminal: the console's screen as a grid of
// terminal cells, and the bytes that turn the cells a terminal shows into the cells wanted.
//   text mode  the 80x25 cells, code page 437 as Unicode, the 16 colours as the terminal's own
//              16 (SGR 30-37 and 90-97, 40-47 and 100-107), the mouse driver's cursor as the
//              pointer's cell with its colours inverted, the text cursor as the terminal's cursor;
//              a terminal of fewer than 25 rows shows the rows that hold the text cursor
//   mode 13h   half blocks in 24-bit colour: the upper pixel is the cell's foreground, the lower
//              one its background, so a cell holds two pixel rows; 320x100 cells for the whole
//              picture, or the picture scaled down to the terminal with a note of the size it
//              needs on the last row
//   mode 12h   black: the console keeps no memory for this mode
// The picture sits in the middle of the terminal.

#include "platform/console/console_layout.h"
#include "platform/display/host_input.h"
#include "platform/display/screen_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

// One of the terminal's 16 colours, by the PC's number (0 black, 1 blue, ... 15 white), or a
// 24-bit colour.
struct CellColour {
    enum class Kind : uint8_t { Pc, Rgb };
    Kind kind = Kind::Pc;
    uint32_t value = 0; // the PC's colour number, or 0xRRGGBB
    bool operator==(const CellColour&) const = default;
};
inline constexpr CellColour PcColour(int number) {
    return {CellColour::Kind::Pc, static_cast<uint32_t>(number & 0x0F)};
}
inline constexpr CellColour RgbColour(uint8_t red, uint8_t green, uint8_t blue) {
    return {CellColour::Kind::Rgb, uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue)};
}

enum class ColourLayer { Foreground, Background };
// The SGR parameters that select a colour, without the CSI and the final "m": "34", "104",
// "38;2;255;0;0".
std::string ColourParameters(ColourLayer layer, const CellColour& colour);

struct TerminalCell {
    char32_t glyph = U' ';
    CellColour foreground = PcColour(7);
    CellColour background = PcColour(0);
    bool operator==(const TerminalCell&) const = default;
};

// A blank cell: a blank of the background colour; the foreground, which it does not show, is set
// to the background's so that two blanks of one colour compare equal.
TerminalCell BlankCell(const CellColour& background);
// A text-mode cell as the terminal shows it: the character of code page 437 (0 as a blank) in
// the attribute's colours.
TerminalCell TerminalCellOf(const TextCell& cell);
// Two pixels one above the other as a half-block cell; a blank when they have one colour.
TerminalCell HalfBlockCell(const CellColour& upper, const CellColour& lower);
inline constexpr char32_t kUpperHalfBlock = U'\u2580';

struct TerminalSize {
    int columns;
    int rows;
    bool operator==(const TerminalSize&) const = default;
};
inline constexpr int kHalfBlockColumns = kScreenWidth;   // 320
inline constexpr int kHalfBlockRows = kScreenHeight / 2; // 100
inline constexpr TerminalSize kTextModeSize{kTextColumns, kTextRows};

// The picture of mode 13h in the terminal's pixels (a column and half a row each): the whole
// 320x200 when the terminal has room for it, otherwise the largest picture of the same aspect
// that fits, above a row kept for the note.
PictureSize FitGraphics(TerminalSize terminal);
// The picture scaled to `size`: each pixel the mean colour of the pixels of the area it covers.
std::vector<CellColour> ScaleGraphics(const ScreenSnapshot& snapshot, PictureSize size);

struct TerminalScreen {
    TerminalSize size{0, 0};
    std::vector<TerminalCell> cells; // row after row
    std::optional<Point> cursor;     // the text cursor, column and row from 0
    Viewport picture{0, 0, 1, 1};    // where the picture sits, in cells
    bool operator==(const TerminalScreen&) const = default;
};

// The note on the last row when the terminal is too small for the mode's picture; nothing when
// it is large enough.
std::optional<std::string> SizeNote(VideoMode mode, TerminalSize terminal);
// The whole terminal as it shows the snapshot.
TerminalScreen ComposeTerminalScreen(const ScreenSnapshot& snapshot, TerminalSize terminal);

// The bytes that turn `shown` into `wanted`: only the cells that differ, with the cursor moved
// and the colours set only where needed. A screen of another size (or none yet, size 0x0) is
// cleared and drawn whole. The colours are left as the last cell set them.
void AppendScreenChanges(const TerminalScreen& shown, const TerminalScreen& wanted,
                         std::string& out);

// What the terminal display sets on the terminal as it starts (the alternate screen, no cursor,
// no line wrap, mouse reports of every move and button in SGR form), and what puts it back.
std::string_view TerminalSetupSequence();
std::string_view TerminalRestoreSequence();

} // namespace korvex
