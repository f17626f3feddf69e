/*
 * Fills the cell array of a TextState in two ways: PutText writes at a given place and leaves the
 * cursor alone, while PrintAtCursor writes where the cursor stands, moves it and scrolls through
 * NewLine. Both reach the array through Cell, which checks no range, so each of them bounds its
 * row and column first.
 */
#include "platform/video/text_screen.h"

#include <algorithm>
#include <cstring>

namespace korvex {

namespace {

TextCell& Cell(TextState& text, int row, int column) {
    // Rows and columns count from 1, the array from 0: with 80 columns, row 2, column 1 is index
    // 80.
    return text.cells[(row - 1) * kTextColumns + (column - 1)];
}

void NewLine(TextState& text) {
    text.cursor_column = 1;
    if (text.cursor_row >= kTextRows) {
        ScrollUp(text);
        text.cursor_row = kTextRows;
    } else {
        ++text.cursor_row;
    }
}

} // namespace

void ClearTextScreen(TextState& text, uint8_t attribute) {
    for (auto& cell : text.cells) {
        cell = {' ', attribute};
    }
    text.cursor_row = 1;
    text.cursor_column = 1;
}

void PutText(TextState& text, int row, int column, std::string_view bytes, uint8_t attribute) {
    if (row < 1 || column < 1 || column > kTextColumns) {
        return;
    }
    for (char c : bytes) {
        if (column > kTextColumns) {
            column = 1;
            ++row;
        }
        // Tested for each character because the wrap above can step past the last row; it also
        // catches a start row that is too large.
        if (row > kTextRows) {
            return;
        }
        Cell(text, row, column++) = {static_cast<uint8_t>(c), attribute};
    }
}

void PrintAtCursor(TextState& text, std::string_view bytes) {
    text.cursor_row = static_cast<uint8_t>(std::clamp<int>(text.cursor_row, 1, kTextRows));
    text.cursor_column = static_cast<uint8_t>(std::clamp<int>(text.cursor_column, 1, kTextColumns));
    for (char c : bytes) {
        if (c == '\n') {
            NewLine(text);
        } else if (c == '\r') {
            text.cursor_column = 1;
        } else if (c == '\b') {
            if (text.cursor_column > 1) {
                --text.cursor_column;
            }
        } else {
            Cell(text, text.cursor_row, text.cursor_column) = {static_cast<uint8_t>(c),
                                                               text.attribute};
            // The wrap comes with the character that fills the last column, not with the next one,
            // so in the last row it scrolls at once.
            if (text.cursor_column == kTextColumns) {
                NewLine(text);
            } else {
                ++text.cursor_column;
            }
        }
    }
}

void ScrollUp(TextState& text) {
    // Source and target overlap, which memmove allows and memcpy does not.
    std::memmove(&text.cells[0], &text.cells[kTextColumns],
                 sizeof(TextCell) * kTextColumns * (kTextRows - 1));
    for (int column = 1; column <= kTextColumns; ++column) {
        Cell(text, kTextRows, column) = {' ', text.attribute};
    }
}

} // namespace korvex
