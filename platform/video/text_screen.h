#pragma once

// The 80x25 text screen: cells of a character and an attribute (background in the high nibble,
// foreground in the low one), and the cursor where text printed without a position goes.

#include "platform/console/console_layout.h"

#include <string_view>

namespace korvex {

inline uint8_t TextAttribute(int foreground, int background) {
    return static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

void ClearTextScreen(TextState& text, uint8_t attribute);
// Writes text from (row, column) on, without moving the cursor; text past column 80 wraps to the
// next row and text past the last row is dropped. Rows and columns count from 1.
void PutText(TextState& text, int row, int column, std::string_view bytes, uint8_t attribute);
// Prints at the cursor in its colour, moving it: CR returns, LF starts a new line, BS steps back;
// a full last row scrolls the screen up.
void PrintAtCursor(TextState& text, std::string_view bytes);
void ScrollUp(TextState& text);

} // namespace korvex
