/*
 * Lays out a minefield, turns click positions into cells and applies the rules of uncovering and
 * winning to a board the caller owns. ApplyClick makes a move and leaves the spreading from an
 * empty cell to UncoverFrom. Neighbours are read without a bounds check, which works because the
 * tables have a border of zeros around the cells 1 to 10.
 */
#include "apps/muno/muno_board.h"

#include "common/random.h"
#include "common/rounding.h"

#include <vector>

namespace korvex {

namespace {

bool OnBoard(int column, int row) {
    return column >= 1 && column <= kBoardSize && row >= 1 && row <= kBoardSize;
}

// Expects c and r in 1 to 10, so the indices read stay within 0 to 11 of the 17 available.
int MinesAround(const MunoBoard& board, int c, int r) {
    static constexpr int kAround[8][2] = {{-1, 0},  {0, -1}, {1, 0},  {0, 1},
                                          {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int mines = 0;
    for (const auto& d : kAround) {
        mines += board.content[c + d[0]][r + d[1]] == kMine ? 1 : 0;
    }
    return mines;
}

int DrawIndex(Random& random) {
    // The cast cuts off the fraction: a draw of 0.37 gives 3.7, then 3, and so index 4.
    return static_cast<int>(random.Next() * 10) + 1;
}

} // namespace

MunoBoard NewGame(Random& random) {
    MunoBoard board;
    for (int i = 0; i < 10; ++i) {
        int row = DrawIndex(random);
        int column = DrawIndex(random);
        board.content[column][row] = kMine;
    }
    board.content[3][3] = kMine;
    // Counting starts only when every mine is placed. Counts can be written into the same table,
    // as MinesAround looks for -1 alone.
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            if (board.content[c][r] == 0) {
                board.content[c][r] = static_cast<int16_t>(MinesAround(board, c, r));
            }
        }
    }
    return board;
}

bool ClickOnBoard(int click_x, int click_y, int x1, int y1) {
    return click_x >= x1 && click_x <= x1 + 79 && click_y >= y1 && click_y <= y1 + 79;
}

Cell CellAt(int click_x, int click_y, int x1, int y1) {
    // An offset of 0 gives 0.5 and rounds to 0, which ApplyClick rejects; 8 gives 1.5 and rounds
    // to 2; 79 gives 10.375 and rounds to 10.
    return {static_cast<int>(RoundHalfEven((click_x - x1 - 4) / 8.0 + 1)),
            static_cast<int>(RoundHalfEven((click_y - y1 - 4) / 8.0 + 1))};
}

// The spread is walked with an explicit stack rather than by recursion; which cells it opens does
// not depend on the order (every empty cell reachable through empty cells, and their side
// neighbours), and no board can exhaust the program's stack.
void UncoverFrom(MunoBoard& board, int column, int row) {
    std::vector<Cell> pending{{column, row}};
    while (!pending.empty()) {
        Cell cell = pending.back();
        pending.pop_back();
        // Border cells hold 0 and stay covered, so they pass the test for neighbours below and are
        // dropped here.
        if (!OnBoard(cell.column, cell.row)) {
            continue;
        }
        board.cover[cell.column][cell.row] = 1;
        // A cell with a count is opened but does not spread, which makes it the rim of the opened
        // region.
        if (board.content[cell.column][cell.row] != 0) {
            continue;
        }
        const Cell neighbours[4] = {{cell.column - 1, cell.row},
                                    {cell.column + 1, cell.row},
                                    {cell.column, cell.row - 1},
                                    {cell.column, cell.row + 1}};
        for (const Cell& n : neighbours) {
            // Skipping opened cells is what ends the walk. The test of the content keeps mines
            // covered even on a board read from a file whose counts do not match its mines.
            if (board.content[n.column][n.row] >= 0 && board.cover[n.column][n.row] == 0) {
                pending.push_back(n);
            }
        }
    }
}

bool ApplyClick(MunoBoard& board, Cell cell) {
    if (!OnBoard(cell.column, cell.row)) {
        return false;
    }
    int content = board.content[cell.column][cell.row];
    if (content == 0) {
        UncoverFrom(board, cell.column, cell.row);
    } else if (content > 0) {
        board.cover[cell.column][cell.row] = 1;
    } else {
        // A hit uncovers all the mines and leaves the other cells as they were.
        for (int c = 1; c <= kBoardSize; ++c) {
            for (int r = 1; r <= kBoardSize; ++r) {
                if (board.content[c][r] == kMine) {
                    board.cover[c][r] = 1;
                }
            }
        }
        return true;
    }
    return false;
}

bool CountsSayWon(const MunoBoard& board) {
    int covered = 0;
    int mines = 0;
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            covered += board.cover[c][r] == 0 ? 1 : 0;
            // Mines are counted afresh because repeated draws make their number vary; with 9 mines
            // the game is won at 91 opened cells.
            mines += board.content[c][r] == kMine ? 1 : 0;
        }
    }
    return covered == mines;
}

} // namespace korvex
