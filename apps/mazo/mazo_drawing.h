#pragma once

#include "apps/mazo/mazo_labyrinth.h"

#include <string_view>

namespace korvex {

class Screen;

// One piece of the corridor in colour 10, relative to the field's corner (x1, y1).
void DrawViewPiece(Screen& screen, ViewPiece piece, int x1, int y1);
// The map: one pixel per square for columns and rows 1 to 21 at (x1 + 41, y1 + 41), walls in 12,
// free squares in 0, the player's square in 11.
void DrawMap(Screen& screen, const Labyrinth& labyrinth, const Player& player, int x1, int y1);
// The caption under the field: shadow at (x1 + 2, y1 + 103) in 8, then at (x1 + 1, y1 + 102) in 11.
void DrawCaption(Screen& screen, std::string_view text, int x1, int y1);

} // namespace korvex
