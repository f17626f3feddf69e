#pragma once

// The system's stroke font: one glyph table of short line segments and single points, drawn with
// the screen's line and point operations. Every text on the graphics screen goes through it.

#include <cstdint>
#include <string_view>

namespace korvex {

class Screen;

// The applications' DrawText: the text (code page 437 bytes) with its pen at (x, y).
void DrawText(Screen& screen, std::string_view text, int x, int y, int colour);

// The sum of the advances of the characters that have a glyph.
int TextWidth(std::string_view text);

// The server's version, which adds a one-shot width limit and publishes the end position.
struct ServerFont {
    int16_t TextEndX = 0;
    int16_t TextWidthLimit = 0;

    void DrawText(Screen& screen, std::string_view text, int x, int y, int colour);
    // Leaves TextEndX as drawing at x = -10 would, and returns the width.
    int MeasureText(Screen& screen, std::string_view text);
};

} // namespace korvex
