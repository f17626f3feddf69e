/*
 * Draws the minefield as tiles of 8 by 8 pixels, chosen by a cell's cover first and its content
 * second. Every tile paints its full square, so a board can be drawn over the previous one without
 * clearing.
 */
#include "apps/muno/muno_drawing.h"

#include "common/screen.h"
#include "common/vector_font.h"

#include <string>

namespace korvex {

namespace {

constexpr int kTileGrey = 7;

void DrawCoveredCell(Screen& screen, int x, int y) {
    screen.FillBox(x + 1, y + 1, x + 6, y + 6, kTileGrey);
    screen.Line(x, y, x + 6, y, 15);
    screen.Line(x, y, x, y + 6, 15);
    screen.Line(x + 7, y + 7, x + 1, y + 7, 8);
    screen.Line(x + 7, y + 7, x + 7, y + 1, 8);
    // The light and dark edges stop short of these two corners, which would otherwise keep old
    // pixels.
    screen.SetPoint(x + 7, y, kTileGrey);
    screen.SetPoint(x, y + 7, kTileGrey);
}

void DrawMineCell(Screen& screen, int x, int y) {
    screen.FillBox(x, y, x + 7, y + 7, kTileGrey);
    screen.Circle(x + 4, y + 4, 2, 0);
    // The outline has to exist before the fill it bounds, and the white glint follows so that the
    // fill does not cover it.
    screen.Paint(x + 4, y + 4, 0);
    screen.SetPoint(x + 3, y + 3, 15);
}

// An uncovered count shows its digit in the colour of the same number.
void DrawOpenCell(Screen& screen, int x, int y, int count) {
    screen.FillBox(x, y, x + 7, y + 7, kTileGrey);
    if (count > 0) {
        DrawText(screen, std::to_string(count), x + 2, y + 2, count);
    }
}

} // namespace

void DrawBoard(Screen& screen, const MunoBoard& board, int x1, int y1) {
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            // Column 1 starts at x1 and column 10 at x1 + 72, ending at x1 + 79, the last pixel
            // ClickOnBoard accepts.
            int x = x1 + 8 * c - 8;
            int y = y1 + 8 * r - 8;
            if (board.cover[c][r] == 0) {
                DrawCoveredCell(screen, x, y);
            } else if (board.content[c][r] == kMine) {
                DrawMineCell(screen, x, y);
            } else {
                DrawOpenCell(screen, x, y, board.content[c][r]);
            }
        }
    }
}

void DrawBanner(Screen& screen, int x1, int y1, const char* text) {
    DrawText(screen, text, x1 + 11, y1 + 31, 8);
    DrawText(screen, text, x1 + 10, y1 + 30, 11);
}

} // namespace korvex
