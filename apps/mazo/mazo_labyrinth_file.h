#pragma once

// labyrint.dat: twenty lines, one per column, each of twenty characters, one per row: "*" a
// wall, a blank a free square, and at the player's square the player's direction "1" to "4".

#include "apps/mazo/mazo_labyrinth.h"

#include <string>
#include <string_view>

namespace korvex {

inline constexpr std::string_view kLabyrinthFile = "labyrint.dat";

struct MazoGame {
    Labyrinth labyrinth;
    Player player = kStartPlayer;
};

std::string FormatLabyrinthFile(const MazoGame& game);
// Lines are read until the end of the file, line k into column k, character y into row y: "*"
// a wall, anything else free, and a digit 1 to 4 also places the player there (the last one
// read wins). A short file leaves the missing squares free; lines after the twentieth and
// characters after the twentieth belong to no square of the labyrinth and are ignored. A file
// without a player digit starts the player where a new labyrinth does: column 3, row 3,
// direction 3.
MazoGame ParseLabyrinthFile(std::string_view bytes);

} // namespace korvex
