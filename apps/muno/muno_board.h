#pragma once

// The mine field: two 17x17 tables indexed by column and row, the board in 1 to 10 and the
// indices around it always zero, so that a neighbour of an edge cell reads as no mine.

#include <array>
#include <cstdint>

namespace korvex {

class Random;

inline constexpr int kBoardSize = 10;
inline constexpr int kMine = -1;

struct MunoBoard {
    std::array<std::array<int16_t, 17>, 17> content{}; // [column][row]: -1 mine, 0-8 count
    std::array<std::array<int16_t, 17>, 17> cover{};   // [column][row]: 0 covered, 1 uncovered
};

struct Cell {
    int column, row;
};

// A new game: ten random mines (draws may repeat a cell), a mine at column 3, row 3 always, and
// the counts of the other cells.
MunoBoard NewGame(Random& random);
// The cell a click selects: (x - x1 - 4) / 8 + 1 rounded halves to even; 0 is outside.
Cell CellAt(int click_x, int click_y, int x1, int y1);
bool ClickOnBoard(int click_x, int click_y, int x1, int y1);
// Uncovers from a cell: an empty cell spreads to its four side neighbours.
void UncoverFrom(MunoBoard& board, int column, int row);
// Applies a click on a cell and tells whether it hit a mine.
bool ApplyClick(MunoBoard& board, Cell cell);
// The game is won when the covered cells are exactly as many as the mines.
bool CountsSayWon(const MunoBoard& board);

} // namespace korvex
