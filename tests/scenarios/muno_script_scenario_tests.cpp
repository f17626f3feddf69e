// MUNO played from the desktop through the medium's window script: zul.exe runs headless in a
// ZUL folder that holds MUNO, interpre.dat and muno.zul as the medium has them; an icon opens
// the script, clicks go into the board, the window is dragged in the middle of a game. Each
// session plays the input up to a step and powers off there, so that the files every step
// leaves can be compared byte for byte (the virtual clock makes every session's board the same).

#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

// The icon "Muno" of the window Spiele lies at (25, 30)-(45, 50); muno.zul opens MUNO at
// (116, 40)-(204, 140), whose inside begins at (120, 56).
class MunoDesk {
public:
    test::ZulFolder zul;

    MunoDesk() {
        for (const char* file : {"muno.exe", "interpre.dat", "muno.zul"}) {
            std::filesystem::copy_file(test::DistProgram(file), zul.folder / "c/zul" / file);
        }
        zul.SetWindows({{10, 10, 100, 90, 1, "Spiele"}});
        zul.SetWindowFiles({{"Spiele", "spiele.hrp"}});
        zul.SetIcons("spiele.hrp", {{"Muno", "muno.zul"}});
    }
    int Play(const std::vector<std::vector<std::string>>& steps, size_t count) {
        std::vector<std::string> input;
        for (size_t i = 0; i < count; ++i) {
            input.insert(input.end(), steps[i].begin(), steps[i].end());
        }
        return zul.Run(input);
    }
    MunoBoard Board() const { return ParseBoardFile(zul.Read("muno.dat")).OrRaise(); }
};

const std::vector<std::vector<std::string>> kGame = {
    {"wait 5", "click 35 40", "wait 10", "shot board"},
    // The title bar dragged by (-40, -20): the window at (76, 20)-(164, 120), the board at
    // (80, 36).
    {"move 150 46", "down", "move 110 26", "wait 3", "up", "move 5 150", "wait 5", "shot dragged"},
    // Column 3, row 3 is a mine in every game.
    {"click 100 56", "wait 5", "shot over"},
    // The click after the end of the game ends the script and closes its window.
    {"click 100 56", "wait 5", "shot closed"},
};

bool AllCovered(const MunoBoard& board) {
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 10; ++r) {
            if (board.cover[c][r] != 0) {
                return false;
            }
        }
    }
    return true;
}

TEST(MunoScript, AGameFromTheIconToGameOverLeavesEachStepsFiles) {
    MunoDesk started;
    ASSERT_EQ(started.Play(kGame, 1), 124) << started.zul.folder.Read("stderr");
    EXPECT_EQ(started.zul.Read("pos.dat"), "120,56,200,136\r\n");
    EXPECT_EQ(started.zul.Read("cursor.dat"), "0,0\r\n");
    EXPECT_EQ(started.zul.Read("answer.dat"), "\r\n");
    const MunoBoard board = started.Board();
    EXPECT_TRUE(AllCovered(board));
    EXPECT_EQ(board.content[3][3], kMine);
    // The window's frame, and the board's first covered tile in its inside.
    EXPECT_EQ(started.zul.ShotPixel("board", 116, 40), 15);
    EXPECT_EQ(started.zul.ShotPixel("board", 120, 56), 15);
    EXPECT_EQ(started.zul.ShotPixel("board", 124, 60), 7);
    EXPECT_EQ(started.zul.ShotPixel("board", 127, 63), 8);

    MunoDesk dragged;
    ASSERT_EQ(dragged.Play(kGame, 2), 124) << dragged.zul.folder.Read("stderr");
    EXPECT_EQ(dragged.zul.Read("muno.dat"), started.zul.Read("muno.dat"));
    EXPECT_EQ(dragged.zul.Read("pos.dat"), "120,56,200,136\r\n"); // no application ran since
    // The picture moved with the window: the board at (80, 36), the desktop where it was.
    for (int dx = 0; dx < 80; ++dx) {
        for (int dy = 0; dy < 80; ++dy) {
            ASSERT_EQ(dragged.zul.ShotPixel("dragged", 80 + dx, 36 + dy),
                      started.zul.ShotPixel("board", 120 + dx, 56 + dy))
                << dx << "," << dy;
        }
    }
    EXPECT_EQ(dragged.zul.ShotPixel("dragged", 190, 130), 3);
    EXPECT_EQ(dragged.zul.ShotPixel("dragged", 76, 20), 15);

    MunoDesk over;
    ASSERT_EQ(over.Play(kGame, 3), 124) << over.zul.folder.Read("stderr");
    EXPECT_EQ(over.zul.Read("pos.dat"), "80,36,160,116\r\n");
    EXPECT_EQ(over.zul.Read("cursor.dat"), "100,56\r\n");
    EXPECT_EQ(over.zul.Read("answer.dat"), "munoover\r\n");
    MunoBoard lost = board;
    EXPECT_TRUE(ApplyClick(lost, Cell{3, 3}));
    EXPECT_EQ(over.zul.Read("muno.dat"), FormatBoardFile(lost));
    EXPECT_EQ(test::TextColours(over.zul.Shot("over"), "Game Over", 90, 66), std::set<int>{11});

    MunoDesk closed;
    ASSERT_EQ(closed.Play(kGame, 4), 124) << closed.zul.folder.Read("stderr");
    EXPECT_EQ(closed.zul.Read("muno.dat"), over.zul.Read("muno.dat"));
    EXPECT_EQ(closed.zul.ShotPixel("closed", 150, 100), 3);
    EXPECT_EQ(closed.zul.ShotPixel("closed", 160, 116), 3);
    EXPECT_EQ(closed.zul.ShotPixel("closed", 10, 10), 15); // Spiele stays
}

// A board with one covered safe cell, (2, 2): clicking it wins, the script jumps to its end and
// the next click closes the window.
TEST(MunoScript, AWonGameEndsTheScriptAfterTheNextClick) {
    MunoDesk desk;
    MunoBoard board;
    for (auto& column : board.cover) {
        column.fill(1);
    }
    board.content[1][1] = kMine;
    board.cover[1][1] = 0;
    board.content[2][2] = 1;
    board.cover[2][2] = 0;
    desk.zul.Write("muno.dat", FormatBoardFile(board));
    desk.zul.Write("win.zul", "pos1x 116\r\npos1y 40\r\npos2x 204\r\npos2y 140\r\nopen MUNO\r\n"
                              "muno draw\r\n:zug\r\npause\r\nmuno draw\r\n"
                              "if answer.dat,munoover,ende\r\ngoto zug\r\n:ende\r\npause\r\n");
    desk.zul.SetIcons("spiele.hrp", {{"Muno", "win.zul"}});
    const int status = desk.zul.Run({"wait 5", "click 35 40", "wait 5", "click 132 68", "wait 5",
                                     "shot won", "click 132 68", "wait 5", "shot closed"});
    ASSERT_EQ(status, 124) << desk.zul.folder.Read("stderr");
    EXPECT_EQ(desk.zul.Read("answer.dat"), "munoover\r\n");
    EXPECT_EQ(desk.zul.Read("cursor.dat"), "132,68\r\n");
    MunoBoard won = board;
    EXPECT_FALSE(ApplyClick(won, Cell{2, 2}));
    EXPECT_EQ(desk.zul.Read("muno.dat"), FormatBoardFile(won));
    EXPECT_EQ(test::TextColours(desk.zul.Shot("won"), "You've won !", 130, 86), std::set<int>{11});
    EXPECT_EQ(desk.zul.ShotPixel("closed", 130, 86), 3);
}

// A word MUNO does not know (here "DRAW" and a blank) makes it refuse on the text screen; the
// server leaves the screen as it is, and the script goes on to its pause.
TEST(MunoScript, ARefusedWordLeavesTheTextScreen) {
    MunoDesk desk;
    desk.zul.Write("bad.zul", "open MUNO\r\nmuno init\r\nmuno draw \r\npause\r\n");
    desk.zul.SetIcons("spiele.hrp", {{"Muno", "bad.zul"}});
    const int status =
        desk.zul.Run({"wait 5", "click 35 40", "wait 5", "shot refused", "click 5 5 right"});
    ASSERT_EQ(status, 124) << desk.zul.folder.Read("stderr");
    EXPECT_EQ(desk.zul.TextShot("refused").rfind("This Programm requires ZUL", 0), 0u)
        << desk.zul.TextShot("refused");
    EXPECT_EQ(desk.zul.Console()->video_mode, 0x03);
}

} // namespace
} // namespace korvex
