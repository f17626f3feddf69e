/*
 * Tests the rules and the file format of a mine-searching game on a board of 10 by 10 cells. The
 * boards come from NewGame with a seeded Random, from pictures through BoardFromRows, or from
 * cells set by hand. Each test then checks the content and cover tables, which are indexed by
 * column first and row second, from 1. The file tests format a board and parse the bytes again,
 * with altered line ends, lengths and codes in between.
 */
#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "common/random.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

int CountMines(const MunoBoard& board) {
    int mines = 0;
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            mines += board.content[c][r] == kMine ? 1 : 0;
        }
    }
    return mines;
}

// A board from a picture: one string per row, '*' a mine; counts are filled in.
MunoBoard BoardFromRows(const std::array<const char*, kBoardSize>& rows) {
    MunoBoard board;
    for (int r = 1; r <= kBoardSize; ++r) {
        for (int c = 1; c <= kBoardSize; ++c) {
            // The picture is indexed by row first and from 0, the board by column first and from
            // 1, so the indexes change places here.
            board.content[c][r] = rows[r - 1][c - 1] == '*' ? kMine : 0;
        }
    }
    // Counting needs a second pass, because a cell's mines may lie in columns and rows that the
    // first pass reaches later.
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            if (board.content[c][r] != kMine) {
                int n = 0;
                // The loops also visit the cell itself, which adds nothing because it is no mine.
                // At the edge they read column or row 0 and 11, which exist in the table and hold
                // no mine.
                for (int dc = -1; dc <= 1; ++dc) {
                    for (int dr = -1; dr <= 1; ++dr) {
                        n += board.content[c + dc][r + dr] == kMine ? 1 : 0;
                    }
                }
                board.content[c][r] = static_cast<int16_t>(n);
            }
        }
    }
    return board;
}

TEST(MunoNewGame, HasTheFixedMineAndCorrectCountsForManySeeds) {
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        // The seeds lie a thousandth apart, from 43200.0 to 43200.199, so neighbouring seeds are
        // covered too.
        Random random(43200.0 + seed * 0.001);
        MunoBoard board = NewGame(random);
        EXPECT_EQ(board.content[3][3], kMine);
        int mines = CountMines(board);
        EXPECT_GE(mines, 1);
        EXPECT_LE(mines, 11);
        for (int c = 1; c <= kBoardSize; ++c) {
            for (int r = 1; r <= kBoardSize; ++r) {
                EXPECT_EQ(board.cover[c][r], 0);
                if (board.content[c][r] == kMine) {
                    continue;
                }
                int around = 0;
                for (int dc = -1; dc <= 1; ++dc) {
                    for (int dr = -1; dr <= 1; ++dr) {
                        around += board.content[c + dc][r + dr] == kMine ? 1 : 0;
                    }
                }
                EXPECT_EQ(board.content[c][r], around) << "column " << c << " row " << r;
            }
        }
        // The rim around the board must stay 0: the neighbour counts of the edge cells read it,
        // and a mine there would raise them.
        for (int i = 0; i <= 16; ++i) {
            EXPECT_EQ(board.content[0][i], 0);
            EXPECT_EQ(board.content[i][0], 0);
            EXPECT_EQ(board.content[11][i], 0);
            EXPECT_EQ(board.content[i][11], 0);
        }
    }
}

// The expected cells fit an offset divided by 8, plus 0.5, rounded with halves to even: pixel 58
// has offset 8, which gives 1.5 and so cell 2.
TEST(MunoClick, SelectsCellsByRoundingHalvesToEven) {
    struct Case {
        int x, y;
        bool on_board;
        Cell cell;
    } cases[] = {
        {50, 30, true, {0, 0}}, // the board's first pixel selects no cell
        {58, 38, true, {2, 2}}, // 1.5 rounds to 2
        {66, 46, true, {2, 2}}, // 2.5 rounds to 2, although the pixel belongs to cell 3
        {54, 34, true, {1, 1}},    {129, 109, true, {10, 10}},
        {130, 60, false, {10, 4}}, {49, 60, false, {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The two results are checked apart because neither implies the other: x = 130 is off the
        // board yet gives column 10, and the first pixel is on the board yet gives cell 0.
        EXPECT_EQ(ClickOnBoard(c.x, c.y, 50, 30), c.on_board);
        Cell cell = CellAt(c.x, c.y, 50, 30);
        EXPECT_EQ(cell.column, c.cell.column);
        EXPECT_EQ(cell.row, c.cell.row);
    }
}

TEST(MunoClick, UncoversCountsRegionsAndMinesAsTheRulesSay) {
    // The ring of eight mines encloses column 8, row 6, whose count is therefore 8. Each part
    // below works on its own copy, so one click cannot affect the next.
    MunoBoard board = BoardFromRows({
        "*.........",
        "..........",
        "..*.......",
        "..........",
        "......***.",
        "......*.*.",
        "......***.",
        "..........",
        "..........",
        ".........*",
    });
    // A count uncovers only its own cell.
    MunoBoard one = board;
    // A cell is given as column, then row. The result is true only when the click hits a mine.
    EXPECT_FALSE(ApplyClick(one, {8, 6}));
    EXPECT_EQ(one.content[8][6], 8);
    EXPECT_EQ(one.cover[8][6], 1);
    int uncovered = 0;
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 10; ++r) {
            uncovered += one.cover[c][r];
        }
    }
    // The sum over the whole board shows that no second cell was uncovered along with the clicked
    // one.
    EXPECT_EQ(uncovered, 1);

    // An empty cell opens its region and the counted cells at its sides, not those at corners.
    MunoBoard region = board;
    EXPECT_FALSE(ApplyClick(region, {10, 1}));
    EXPECT_EQ(region.cover[1][10], 1); // far corner, reached through empty cells
    // Column 2, row 1 counts the mine in the corner, and its neighbour in column 3 is empty, so
    // the region reaches it from the side.
    EXPECT_EQ(region.cover[2][1], 1);  // a count touching the region at a side
    EXPECT_EQ(region.cover[1][1], 0);  // the mine stays covered
    EXPECT_EQ(region.cover[8][6], 0);  // the enclosed count is not reached

    // A mine uncovers every mine and nothing else.
    MunoBoard lost = board;
    EXPECT_TRUE(ApplyClick(lost, {3, 3}));
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(lost.cover[c][r], lost.content[c][r] == kMine ? 1 : 0);
        }
    }
    // Column or row 0 changes nothing.
    MunoBoard outside = board;
    // CellAt can give column 0, as it does for x = 49 in the test above, so ApplyClick has to
    // accept such a cell.
    EXPECT_FALSE(ApplyClick(outside, {0, 4}));
    EXPECT_EQ(outside.cover, board.cover);
}

TEST(MunoClick, AWonGameIsOneWhoseCoveredCellsAreTheMines) {
    MunoBoard board = BoardFromRows({
        "*.........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    EXPECT_FALSE(CountsSayWon(board));
    // The only mine is at column 1, row 1. This one click opens all the empty cells and the three
    // counts around the mine, so 99 cells are uncovered and just the mine stays covered.
    ApplyClick(board, {10, 10});
    EXPECT_TRUE(CountsSayWon(board));
}

TEST(MunoBoardFile, WritesTheControlCodesItReadsBack) {
    MunoBoard board;
    board.content[1][1] = kMine;
    board.content[1][2] = 2;
    board.cover[1][3] = 1;
    std::string text = FormatBoardFile(board);
    // Each of the 10 columns is one line of 22 bytes: a content byte and a cover byte for each of
    // 10 rows, then CR and LF.
    ASSERT_EQ(text.size(), 10u * 22);
    // A byte is the value plus 20, with 19 for a mine. The mine and its cover give 19, 20; the
    // count 2 and its cover give 22, 20.
    EXPECT_EQ(text.substr(0, 4), std::string({19, 20, 22, 20}));
    EXPECT_EQ(text.substr(20, 2), "\r\n");
    auto back = ParseBoardFile(text);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value().content, board.content);
    EXPECT_EQ(back.Value().cover, board.cover);
}

TEST(MunoBoardFile, ReadsShortLongAndLfFilesAndRefusesWrongBytes) {
    MunoBoard board;
    // Code 26 is Ctrl-Z, which DOS text files use as an end mark; reading that stops there would
    // lose the rest of the board.
    board.content[4][7] = 6; // code 26, which a reader must take as a plain byte
    board.cover[4][7] = 1;
    std::string full = FormatBoardFile(board);
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"full", full, true},
        {"lf only",
         [&] {
             std::string lf;
             for (char c : full) {
                 if (c != '\r') {
                     lf += c;
                 }
             }
             return lf;
         }(),
         true},
        {"extra lines", full + full, true},
        {"short", full.substr(0, 22 * 4), true},
        {"empty", "", true},
        {"wrong byte", std::string(20, 'A') + "\r\n", false},
        {"cover out of range", std::string({20, 23}) + "\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = ParseBoardFile(c.bytes);
        ASSERT_EQ(parsed.Ok(), c.ok);
        // A refused file has no board to look at, so only its error code is checked.
        if (!c.ok) {
            EXPECT_EQ(parsed.Error(), ErrorCode::IllegalFunctionCall);
            continue;
        }
        // Lines hold columns, so column 4 is the fourth line and needs 88 bytes with CR and LF.
        // The short case has exactly 88; the empty one must give 0 in that cell.
        bool has_column_4 = c.bytes.size() >= 22 * 4;
        EXPECT_EQ(parsed.Value().content[4][7], has_column_4 ? 6 : 0);
        EXPECT_EQ(parsed.Value().content[11][1], 0); // never written past the board
    }
}

} // namespace
} // namespace korvex
