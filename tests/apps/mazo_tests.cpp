#include "apps/mazo/mazo_labyrinth.h"
#include "apps/mazo/mazo_labyrinth_file.h"
#include "common/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korvex {
namespace {

// A labyrinth from a picture: one string per row y = 1, 2, ..., character x - 1 for column x,
// '*' a wall.
Labyrinth FromRows(const std::vector<std::string>& rows) {
    Labyrinth labyrinth;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            labyrinth.Set(static_cast<int>(x) + 1, static_cast<int>(y) + 1,
                          rows[y][x] == '*' ? 1 : 0);
        }
    }
    return labyrinth;
}

TEST(MazoClick, SelectsTheLastRectangleThatHoldsIt) {
    constexpr int kX1 = 50, kY1 = 30;
    struct Case {
        int dx, dy;
        Command command;
    } cases[] = {
        {50, 10, Command::Forward},
        {50, 90, Command::Back},
        {10, 50, Command::TurnLeft},
        {90, 50, Command::TurnRight},
        {50, 50, Command::Map},
        // Shared edges: the later rectangle wins.
        {25, 25, Command::TurnLeft},  // forward, then turn left
        {75, 25, Command::TurnRight}, // forward, then turn right
        {25, 75, Command::TurnLeft},  // back, then turn left
        {75, 75, Command::TurnRight}, // back, then turn right
        {50, 25, Command::Forward},
        {50, 26, Command::Map},
        {50, 74, Command::Map},
        {50, 75, Command::Back},
        {26, 50, Command::Map},
        {25, 50, Command::TurnLeft},
        {74, 74, Command::Map},
        {26, 26, Command::Map},
        // The edges of the field.
        {25, 0, Command::Forward},
        {75, 100, Command::Back},
        {0, 25, Command::TurnLeft},
        {100, 75, Command::TurnRight},
        // Outside every rectangle: the corners of the field and beyond it.
        {0, 0, Command::None},
        {100, 100, Command::None},
        {24, 10, Command::None},
        {101, 50, Command::None},
        {-1, 50, Command::None},
        {50, 101, Command::None},
        {50, -1, Command::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x1 + " << c.dx << ", y1 + " << c.dy);
        EXPECT_EQ(CommandAt(Click{kX1 + c.dx, kY1 + c.dy}, kX1, kY1), c.command);
    }
}

TEST(MazoMove, TurnsWithWrapAroundAndStepsOnlyOntoFreeSquares) {
    // Row 2 is a corridor from column 2 to 4 between walls, with a gap north of (4, 2).
    const Labyrinth labyrinth = FromRows({
        "*** *",
        "*   *",
        "*****",
    });
    struct Case {
        const char* what;
        Player before;
        Command command;
        Player after;
    } cases[] = {
        {"left from 1 is 4", {3, 2, 1}, Command::TurnLeft, {3, 2, 4}},
        {"right from 4 is 1", {3, 2, 4}, Command::TurnRight, {3, 2, 1}},
        {"left from 3 is 2", {3, 2, 3}, Command::TurnLeft, {3, 2, 2}},
        {"right from 2 is 3", {3, 2, 2}, Command::TurnRight, {3, 2, 3}},
        {"no direction becomes 4", {3, 2, 0}, Command::None, {3, 2, 4}},
        {"above 4 becomes 1", {3, 2, 5}, Command::Map, {3, 2, 1}},
        {"forward east", {3, 2, 3}, Command::Forward, {4, 2, 3}},
        {"forward into the east wall", {4, 2, 3}, Command::Forward, {4, 2, 3}},
        {"back west", {4, 2, 3}, Command::Back, {3, 2, 3}},
        {"back into the west wall", {2, 2, 3}, Command::Back, {2, 2, 3}},
        {"forward north through the gap", {4, 2, 4}, Command::Forward, {4, 1, 4}},
        {"forward south into the wall", {3, 2, 2}, Command::Forward, {3, 2, 2}},
        {"forward west", {3, 2, 1}, Command::Forward, {2, 2, 1}},
        {"back from the west, east", {2, 2, 1}, Command::Back, {3, 2, 1}},
        {"a turn does not step", {3, 2, 3}, Command::TurnRight, {3, 2, 4}},
        {"the map does not step", {3, 2, 3}, Command::Map, {3, 2, 3}},
        {"no command", {3, 2, 3}, Command::None, {3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player player = c.before;
        ApplyCommand(labyrinth, player, c.command);
        EXPECT_EQ(player.x, c.after.x);
        EXPECT_EQ(player.y, c.after.y);
        EXPECT_EQ(player.d, c.after.d);
    }
}

TEST(MazoView, DrawsThePiecesTheWallsAheadAndBesideCallFor) {
    using enum ViewPiece;
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Player player;
        std::vector<ViewPiece> pieces;
    } cases[] = {
        // Facing east (3): the left side is the row below (direction 2), the right the row above.
        {"a wall ahead hides the side walls",
         {"******", "**** *", "******"},
         {5, 2, 3},
         {FrontWall1}},
        {"the wall at (6, 4) ahead of (5, 4)", {"", "", "", "     *"}, {5, 4, 3}, {FrontWall1}},
        {"a closed corridor three squares long",
         {"*****", " ..**", "*****"},
         {1, 2, 3},
         {LeftWall1, RightWall1, LeftWall2, RightWall2, FrontWall3}},
        {"a wall two ahead stops after the nearest sides",
         {"*****", " .***", "*****"},
         {1, 2, 3},
         {LeftWall1, RightWall1, FrontWall2}},
        {"side corridors at depth 1: openings, then the walls beyond them",
         {"  ***", "   **", "  ***"},
         {1, 2, 3},
         {LeftOpening1, RightOpening1, LeftWall2, RightWall2, FrontWall3}},
        {"side corridors at depth 2",
         {"** **", "     ", "** **"},
         {1, 2, 3},
         {LeftWall1, RightWall1, LeftOpening2, RightOpening2}},
        {"only the left", {"     ", "     ", "  ** "}, {1, 2, 3}, {LeftOpening1, LeftWall2}},
        {"open ground shows nothing", {"     ", "     ", "     "}, {1, 2, 3}, {}},
        // The other directions look at the same squares turned.
        {"facing north (4): left is east, right is west",
         {"   ", "  *", "*  ", "   "},
         {2, 4, 4},
         {LeftOpening1, RightWall1, LeftWall2}},
        {"facing west (1): left is north, right is south",
         {"*  ", "   ", "  *"},
         {4, 2, 1},
         {RightWall1, LeftOpening2}},
        {"facing south (2): left is west, right is east",
         {"   ", "*  ", "  *", " * "},
         {2, 1, 2},
         {LeftWall1, RightOpening1, RightWall2, FrontWall3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ViewPieces(FromRows(c.rows), c.player), c.pieces);
    }
}

TEST(MazoView, LooksBeyondTheTableWithoutLeavingIt) {
    // A player who walked off a labyrinth without a border looks at squares up to three beyond
    // column 0; the table ends at -2, and what lies past it counts as free.
    Labyrinth labyrinth;
    labyrinth.Set(-2, 5, 1);
    EXPECT_TRUE(labyrinth.IsWall(-2, 5));
    EXPECT_FALSE(labyrinth.IsWall(-3, 5));
    labyrinth.Set(-3, 5, 1);
    labyrinth.Set(101, 5, 1);
    EXPECT_FALSE(labyrinth.IsWall(-3, 5));
    EXPECT_FALSE(labyrinth.IsWall(101, 5));
    EXPECT_EQ(ViewPieces(labyrinth, {0, 5, 1}), std::vector<ViewPiece>{ViewPiece::FrontWall2});
    EXPECT_EQ(ViewPieces(labyrinth, {0, 0, 4}), std::vector<ViewPiece>{});
}

TEST(MazoCaption, NamesTheSquareOrTheMap) {
    EXPECT_EQ(Caption({3, 3, 3}, Command::None), "Planquadrat: (3/3)");
    EXPECT_EQ(Caption({20, 11, 1}, Command::Forward), "Planquadrat: (20/11)");
    EXPECT_EQ(Caption({3, 3, 3}, Command::Map), "Karte");
}

// Whether every square that only the draws for odd rows make walls (even column, odd row)
// is alike, or every square that only the draws for odd columns make walls: the sign of a
// generator that restarts the same numbers at every reseeding.
bool Degenerate(const Labyrinth& labyrinth) {
    int row_walls = 0, column_walls = 0, row_squares = 0, column_squares = 0;
    for (int a = 2; a <= kLabyrinthSize - 1; a += 2) {
        for (int b = 3; b <= kLabyrinthSize - 1; b += 2) {
            row_walls += labyrinth.IsWall(a, b) ? 1 : 0;
            column_walls += labyrinth.IsWall(b, a) ? 1 : 0;
            ++row_squares;
            ++column_squares;
        }
    }
    return row_walls == 0 || row_walls == row_squares || column_walls == 0 ||
           column_walls == column_squares;
}

TEST(MazoBuild, MakesABorderAndVariedWallsWhateverTheClockReads) {
    // A build takes microseconds; the clock shows the time in its own resolution.
    struct Case {
        const char* what;
        double advance_s;    // how far time moves on between two readings
        double resolution_s; // the clock's resolution, 0 for a clock that stands still
    } cases[] = {
        {"a clock that stands still", 1e-6, 0},
        {"the host's clock in milliseconds", 1e-6, 0.001},
        {"a clock in ticks of 1/18.2 s", 1e-6, 1 / 18.2},
        {"the virtual clock, a millisecond a reading", 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int run = 0; run < 20; ++run) {
            const double start = 43200.0 + run;
            double now = start;
            auto clock = [&] {
                now += c.advance_s;
                return c.resolution_s == 0 ? start
                                           : std::floor(now / c.resolution_s) * c.resolution_s;
            };
            Random random(start);
            Labyrinth labyrinth = BuildLabyrinth(random, clock);
            EXPECT_FALSE(Degenerate(labyrinth)) << "run " << run;
            for (int i = 1; i <= kLabyrinthSize; ++i) {
                EXPECT_TRUE(labyrinth.IsWall(i, 1) && labyrinth.IsWall(i, kLabyrinthSize) &&
                            labyrinth.IsWall(1, i) && labyrinth.IsWall(kLabyrinthSize, i));
            }
            for (int x = 2; x < kLabyrinthSize; x += 2) {
                for (int y = 2; y < kLabyrinthSize; y += 2) {
                    EXPECT_FALSE(labyrinth.IsWall(x, y)) << x << "," << y;
                }
            }
            for (int i = -2; i <= 100; ++i) {
                EXPECT_FALSE(labyrinth.IsWall(i, 0) || labyrinth.IsWall(0, i) ||
                             labyrinth.IsWall(i, 21) || labyrinth.IsWall(21, i));
            }
        }
    }
}

TEST(MazoBuild, MakesWallsInTheirShares) {
    // About a quarter of the squares that only the odd rows' draws touch, a fifth of those that
    // only the odd columns' draws touch.
    int row_walls = 0, column_walls = 0, squares = 0;
    for (int run = 0; run < 200; ++run) {
        Random random(run);
        Labyrinth labyrinth = BuildLabyrinth(random, [] { return 0.0; });
        for (int a = 2; a <= kLabyrinthSize - 1; a += 2) {
            for (int b = 3; b <= kLabyrinthSize - 1; b += 2) {
                row_walls += labyrinth.IsWall(a, b) ? 1 : 0;
                column_walls += labyrinth.IsWall(b, a) ? 1 : 0;
                ++squares;
            }
        }
    }
    EXPECT_NEAR(static_cast<double>(row_walls) / squares, 0.25, 0.02);
    EXPECT_NEAR(static_cast<double>(column_walls) / squares, 0.20, 0.02);
}

std::string Line(const std::string& twenty) {
    return twenty + "\r\n";
}

TEST(MazoLabyrinthFile, AfterANewLabyrinthHasTheBorderAndThePlayerAtTheStart) {
    Random random(43200.0);
    MazoGame game;
    game.labyrinth = BuildLabyrinth(random, [] { return 43200.0; });
    game.player = kStartPlayer;
    std::string text = FormatLabyrinthFile(game);
    ASSERT_EQ(text.size(), 20u * 22);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k + 1);
        std::string line = text.substr(static_cast<size_t>(k) * 22, 22);
        EXPECT_EQ(line.substr(20), "\r\n");
        if (k == 0 || k == 19) {
            EXPECT_EQ(line.substr(0, 20), std::string(20, '*'));
        }
        EXPECT_EQ(line[0], '*');
        EXPECT_EQ(line[19], '*');
        EXPECT_EQ(line.substr(0, 20).find_first_not_of("* 3"), std::string::npos);
    }
    EXPECT_EQ(text[2 * 22 + 2], '3');
    EXPECT_EQ(std::count(text.begin(), text.end(), '3'), 1);
}

TEST(MazoLabyrinthFile, WritesWallsBlanksAndTheDirectionItReadsBack) {
    MazoGame game;
    game.labyrinth.Set(1, 1, 1);
    game.labyrinth.Set(1, 20, 1);
    game.labyrinth.Set(20, 2, 1);
    game.labyrinth.Set(7, 9, 1); // under the player: the digit is written instead
    game.player = {7, 9, 2};
    std::string expected;
    for (int x = 1; x <= 20; ++x) {
        std::string line(20, ' ');
        if (x == 1) {
            line[0] = line[19] = '*';
        } else if (x == 7) {
            line[8] = '2';
        } else if (x == 20) {
            line[1] = '*';
        }
        expected += Line(line);
    }
    EXPECT_EQ(FormatLabyrinthFile(game), expected);
    MazoGame back = ParseLabyrinthFile(expected);
    EXPECT_EQ(FormatLabyrinthFile(back), expected);
    EXPECT_EQ(back.player.x, 7);
    EXPECT_EQ(back.player.y, 9);
    EXPECT_EQ(back.player.d, 2);
    EXPECT_FALSE(back.labyrinth.IsWall(7, 9)); // the player's square reads as free
}

TEST(MazoLabyrinthFile, ReadsShortLongAndPlayerlessFiles) {
    const std::string stars(20, '*');
    const std::string full = [&] {
        std::string text = Line(stars);
        for (int k = 2; k <= 19; ++k) {
            text += Line(k == 3 ? "* 4                *" : "*                  *");
        }
        return text + Line(stars);
    }();
    std::string lf_only;
    for (char c : full) {
        if (c != '\r') {
            lf_only += c;
        }
    }
    struct Case {
        const char* what;
        std::string bytes;
        Player player;
        std::vector<std::pair<int, int>> walls, free;
    } cases[] = {
        {"as written", full, {3, 3, 4}, {{1, 1}, {20, 20}, {3, 20}}, {{3, 3}, {2, 2}, {21, 1}}},
        {"LF alone", lf_only, {3, 3, 4}, {{1, 7}, {20, 20}}, {{3, 3}, {2, 2}}},
        {"no line end after the last line",
         full.substr(0, full.size() - 2),
         {3, 3, 4},
         {{20, 20}},
         {}},
        // A short file leaves the rest free: no border beyond its last line.
        {"two lines", full.substr(0, 44), {3, 3, 3}, {{1, 20}, {2, 1}}, {{20, 1}, {3, 3}}},
        {"a short line", Line(stars) + "*  2\r\n", {2, 4, 2}, {{2, 1}}, {{2, 5}, {2, 20}}},
        {"empty", "", {3, 3, 3}, {}, {{1, 1}, {20, 20}}},
        // A long file: lines and characters beyond the twentieth are no squares.
        {"long lines and extra lines",
         full + Line(stars + "1") + Line("***1"),
         {3, 3, 4},
         {{20, 20}},
         {{21, 1}, {1, 21}, {22, 4}}},
        {"extra characters", Line(stars + "**3"), {3, 3, 3}, {{1, 20}}, {{1, 21}, {1, 22}}},
        // Without a digit the player starts where a new labyrinth starts it.
        {"no player",
         Line(stars) + Line(stars) + Line("*0 5x*"),
         {3, 3, 3},
         {{3, 1}, {3, 6}},
         {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {"two digits: the later one", Line("1") + Line("  4"), {2, 3, 4}, {}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MazoGame game = ParseLabyrinthFile(c.bytes);
        EXPECT_EQ(game.player.x, c.player.x);
        EXPECT_EQ(game.player.y, c.player.y);
        EXPECT_EQ(game.player.d, c.player.d);
        for (const auto& [x, y] : c.walls) {
            EXPECT_TRUE(game.labyrinth.IsWall(x, y)) << x << "," << y;
        }
        for (const auto& [x, y] : c.free) {
            EXPECT_FALSE(game.labyrinth.IsWall(x, y)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace korvex
