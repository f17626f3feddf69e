#pragma once

#include "apps/muno/muno_board.h"

namespace korvex {

class Screen;

// Draws every cell, columns 1 to 10 and within each column rows 1 to 10, from (x1, y1).
void DrawBoard(Screen& screen, const MunoBoard& board, int x1, int y1);
// A heading over the board: shadow at (x1 + 11, y1 + 31) in 8, then in place in 11.
void DrawBanner(Screen& screen, int x1, int y1, const char* text);

} // namespace korvex
