#pragma once

// The system's stroke font: one glyph table of short line segments and single points, drawn with
// the screen's line and point operations. Every text on the graphics screen goes through it.

#include <cstdint>
#include <string_view>

namespace korvex {

class Screen;

// The applications' DrawText: the text (code page 437 bytes) with its pen, the top-left corner of
// the first character cell, at (x, y). Bytes without a glyph are skipped without moving the pen.
void DrawText(Screen& screen, std::string_view text, int x, int y, int colour);

// The sum of the advances of the characters that have a glyph (the others count 0).
int TextWidth(std::string_view text);

// The server's version: the same pixels, plus a one-shot width limit and the end position.
struct ServerFont {
    // The pen x after the last character that the latest call processed.
    int16_t TextEndX = 0;
    // A width limit for the next call only, 0 for none: after each character the text stops once
    // pen x + 13 > x + TextWidthLimit. Every call sets it back to 0.
    int16_t TextWidthLimit = 0;

    void DrawText(Screen& screen, std::string_view text, int x, int y, int colour);
    // The text's full width; leaves TextEndX = width - 10, as drawing it at x = -10 without a
    // limit would, and consumes TextWidthLimit like any call. Draws nothing.
    int MeasureText(std::string_view text);
};

} // namespace korvex
