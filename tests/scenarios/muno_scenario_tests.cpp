// MUNO as the server runs it: separate processes that share one console, each handling one event.

#include "apps/muno/muno_board_file.h"
#include "platform/console/console_file.h"
#include "tests/process_runner.h"
#include "tests/server/zul_folder.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace korvex {
namespace {

class MunoRuns : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::filesystem::path games = folder / "c/games";

    void SetUp() override {
        std::filesystem::create_directories(games);
        folder.Write("c/games/pos.dat", "54,36,196,146\r\n");
    }
    int Muno(const std::string& tail, std::map<std::string, std::string> settings = {}) {
        settings["KORVEX_CONSOLE"] = (folder / "console").string();
        settings["KORVEX_DRIVE_C"] = (folder / "c").string();
        settings.emplace("KORVEX_CLOCK", "12:00:00");
        return test::RunProcess({test::DistProgram("muno.exe"), tail}, settings, games,
                                folder / "stderr");
    }
    ConsoleState* Console() {
        auto mapped = MapConsole((folder / "console").string());
        return mapped.Ok() ? mapped.Value().state : nullptr;
    }
};

bool OnBoard(int i) {
    int x = i % kScreenWidth, y = i / kScreenWidth;
    return x >= 54 && x <= 133 && y >= 36 && y <= 115;
}

TEST_F(MunoRuns, DrawLeavesEverythingOutsideTheBoardAsItWas) {
    ASSERT_EQ(Muno("  INIT"), 0);
    EXPECT_EQ(folder.Read("c/games/cursor.dat"), "0,0\r\n");
    EXPECT_EQ(folder.Read("c/games/muno.dat").size(), 220u);
    ConsoleState* console = Console();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->video_mode, 0x13);
    std::memset(console->video, 5, sizeof console->video); // the desktop under the window

    ASSERT_EQ(Muno("  DRAW"), 0);
    EXPECT_EQ(folder.Read("c/games/answer.dat"), "\r\n");
    for (int i = 0; i < kVideoBytes; ++i) {
        if (!OnBoard(i)) {
            ASSERT_EQ(console->video[i], 5) << "pixel " << i % 320 << "," << i / 320;
        }
    }
    // A covered tile: light edge at the top left, grey inside, dark edge at the bottom right.
    EXPECT_EQ(console->video[36 * 320 + 54], 15);
    EXPECT_EQ(console->video[40 * 320 + 58], 7);
    EXPECT_EQ(console->video[43 * 320 + 61], 8);

    // Clicking the always-present mine in column 3, row 3 ends the game.
    folder.Write("c/games/cursor.dat", "75,57\r\n");
    ASSERT_EQ(Muno("  draw"), 0);
    EXPECT_EQ(folder.Read("c/games/answer.dat"), "munoover\r\n");
    EXPECT_EQ(console->video[57 * 320 + 74], 0); // the mine's black centre
    UnmapConsole(console);
}

// A step that uncovers a count, wins or loses: the digit in the count's colour, the end text
// over its shadow, and the answer the script tests.
TEST_F(MunoRuns, DrawShowsCountsAndTheEndOfAGame) {
    struct Case {
        const char* what;
        bool third_cell_covered; // a covered safe cell keeps the game from being won
        const char* click;
        bool opens_the_count;
        const char* answer;
        const char* banner; // nullptr: none
    } cases[] = {
        {"a count", true, "66,48\r\n", true, "\r\n", nullptr},
        {"the last safe cell", false, "66,48\r\n", true, "munoover\r\n", "You've won !"},
        {"a mine", true, "58,40\r\n", false, "munoover\r\n", "Game Over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything uncovered but the mine at (1, 1), a 3 at (2, 2) and perhaps (9, 9).
        MunoBoard board;
        for (auto& column : board.cover) {
            column.fill(1);
        }
        board.content[1][1] = kMine;
        board.cover[1][1] = 0;
        board.content[2][2] = 3;
        board.cover[2][2] = 0;
        board.cover[9][9] = c.third_cell_covered ? 0 : 1;
        folder.Write("c/games/muno.dat", FormatBoardFile(board));
        folder.Write("c/games/cursor.dat", c.click);
        ASSERT_EQ(Muno("  DRAW"), 0);
        EXPECT_EQ(folder.Read("c/games/answer.dat"), c.answer);

        ConsoleState* console = Console();
        ASSERT_NE(console, nullptr);
        const std::vector<uint8_t> video(console->video, console->video + kVideoBytes);
        UnmapConsole(console);
        if (c.opens_the_count) {
            EXPECT_EQ(test::TextColours(video, "3", 64, 46), std::set<int>{3}); // cyan
        }
        if (c.banner == nullptr) {
            continue;
        }
        EXPECT_EQ(test::TextColours(video, c.banner, 64, 66), std::set<int>{11});
        std::set<int> shadow;
        const auto front = test::TextPixels(c.banner, 64, 66);
        for (const auto& pixel : test::TextPixels(c.banner, 65, 67)) {
            if (std::find(front.begin(), front.end(), pixel) == front.end()) {
                shadow.insert(test::ShotPixel(video, pixel.first, pixel.second));
            }
        }
        EXPECT_EQ(shadow, std::set<int>{8});
    }
}

TEST_F(MunoRuns, RefusesAnyOtherWordOnTheTextScreen) {
    for (const char* tail : {"  DRAW ", "", "  INITX"}) {
        SCOPED_TRACE(tail);
        ASSERT_EQ(Muno(tail), 0);
        ConsoleState* console = Console();
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(console->video_mode, 0x03);
        EXPECT_EQ(test::TextScreenStart(console->text, 26), "This Programm requires ZUL");
        UnmapConsole(console);
    }
}

TEST_F(MunoRuns, DrawWithoutABoardStopsWithFileNotFound) {
    EXPECT_EQ(Muno("  DRAW"), 1);
    EXPECT_FALSE(folder.Exists("c/games/muno.dat"));
}

// Only the area's top-left corner places the board; corners swapped or off the screen draw the
// board's visible part and nothing outside video memory.
TEST_F(MunoRuns, AreasOffTheScreenOrSwappedDrawOnlyTheVisiblePart) {
    ASSERT_EQ(Muno("  INIT"), 0);
    struct Case {
        const char* pos;
        int x, y; // a pixel of the board's first tile that must show, or -1
    } cases[] = {
        {"300,190,10,10\r\n", 300, 190},
        {"-50,-50,100,100\r\n", -1, -1},
        {"-40,20,0,0\r\n", 0, 24},
        {"99999,99999,-99999,-99999\r\n", -1, -1},
        {"1,2\r\n", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        folder.Write("c/games/pos.dat", c.pos);
        ConsoleState* console = Console();
        ASSERT_NE(console, nullptr);
        std::memset(console->video, 5, sizeof console->video);
        ASSERT_EQ(Muno("  DRAW"), 0);
        if (c.x >= 0) {
            EXPECT_NE(console->video[c.y * 320 + c.x], 5);
        }
        UnmapConsole(console);
    }
}

TEST_F(MunoRuns, ABadInputScriptStopsTheProgramBeforeItRuns) {
    folder.Write("script", "move 1 2\n# fine\njump 3 4\n");
    EXPECT_EQ(Muno("  INIT", {{"KORVEX_INPUT", (folder / "script").string()}}), 2);
    EXPECT_EQ(folder.Read("stderr").rfind("KORVEX_INPUT line 3: ", 0), 0u) << folder.Read("stderr");
    EXPECT_FALSE(folder.Exists("c/games/muno.dat"));
}

TEST_F(MunoRuns, ABadSettingStopsTheProgramBeforeItRuns) {
    EXPECT_EQ(Muno("  INIT", {{"KORVEX_CLOCK", "25:00:00"}}), 2);
    EXPECT_NE(folder.Read("stderr").find("KORVEX_CLOCK"), std::string::npos);
    EXPECT_FALSE(folder.Exists("c/games/muno.dat"));
}

} // namespace
} // namespace korvex
