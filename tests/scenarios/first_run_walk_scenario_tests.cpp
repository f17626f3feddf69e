// The walk a person takes on a fresh PC: `korvex` boots with an empty drive C: into the medium's
// installer, which installs KORVEX with the start-up entry and boots anew into ZUL; a later boot
// runs C:\AUTOEXEC.BAT into ZUL, the window "spiele" opens from the programs menu, MUNO is played
// from its icon and ended with a right click, and MAZO takes a step. Nothing is set up by hand.

#include "apps/muno/muno_board.h"
#include "apps/muno/muno_board_file.h"
#include "tests/scenarios/installed_desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using namespace test; // the installer's buttons, the shots

class FreshPc {
public:
    TempFolder folder;

    FreshPc() {
        fs::create_directories(folder / "c");
        fs::create_directories(folder / "shots");
    }
    // Boots the PC with the launcher from C:\, the build's medium, a console of its own.
    int Boot(const std::vector<std::string>& script) const {
        std::string lines;
        for (const std::string& line : script) {
            lines += line + "\n";
        }
        folder.Write("input", lines);
        fs::remove(folder / "console");
        return RunProcess({KORVEX_LAUNCHER},
                          {{"KORVEX_CONSOLE", (folder / "console").string()},
                           {"KORVEX_DRIVE_C", (folder / "c").string()},
                           {"KORVEX_MEDIUM", KORVEX_DIST_DIR},
                           {"KORVEX_INPUT", (folder / "input").string()},
                           {"KORVEX_SHOTS", (folder / "shots").string()},
                           {"KORVEX_CLOCK", "12:00:00"}},
                          folder / "c", folder / "stderr");
    }
    std::string Installed(const std::string& name) const { return folder.Read("c/zul/" + name); }
    // Row r of a text shot, from 1.
    std::string Row(const std::string& shot, int r) const {
        const std::vector<std::string> rows = Lines(folder.Read("shots/" + shot + ".txt"));
        return rows.size() >= static_cast<size_t>(r) ? rows[static_cast<size_t>(r - 1)] : "";
    }
    std::vector<uint8_t> Shot(const std::string& name) const {
        const std::optional<IndexedImage> image =
            ReadIndexedPng((folder / ("shots/" + name + ".png")).string());
        return image ? image->pixels : std::vector<uint8_t>{};
    }
};

bool Holds(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

TEST(FirstRunWalk, FromAnEmptyDriveToPlayingMunoAndMazoFromTheirIcons) {
    FreshPc pc;

    // First boot: the installer, from its terms to "Installation fertig !", with the start-up
    // entry; its last click ends it, and the PC boots anew through the start-up entry into ZUL.
    ASSERT_EQ(pc.Boot({"shot terms", kAccept, "wait 4", "shot folder", "key ENTER", "shot confirm",
                       kFolderYes, "shot start", kStartUpYes, "shot finished", kFinishedOk,
                       "wait 100", "shot rebooted"}),
              124)
        << pc.folder.Read("stderr");
    EXPECT_TRUE(Holds(pc.Row("terms", 6), "Willkommen zur KORVEX v1.00 Installation"));
    EXPECT_TRUE(Holds(pc.Row("folder", 17), "C:\\zul"));
    EXPECT_TRUE(Holds(pc.Row("confirm", 6), "Ist folgender Pfad richtig ?"));
    EXPECT_TRUE(Holds(pc.Row("start", 6), "Soll KORVEX automatisch starten ?"));
    EXPECT_TRUE(Holds(pc.Row("finished", 6), "Installation fertig !"));
    const std::vector<uint8_t> rebooted = pc.Shot("rebooted");
    ASSERT_EQ(rebooted.size(), size_t{kVideoBytes}) << "no desktop after the installation";
    EXPECT_EQ(ShotPixel(rebooted, 1, 1), 3);
    EXPECT_TRUE(Holds(pc.folder.Read("c/autoexec.bat"), "\r\nC:\\zul\\zul.exe\r\n"))
        << pc.folder.Read("c/autoexec.bat");
    for (const char* program : {"zul.exe", "muno.exe", "mazo.exe", "wandr.exe"}) {
        SCOPED_TRACE(program);
        std::ifstream medium(DistProgram(program), std::ios::binary);
        std::ostringstream bytes;
        bytes << medium.rdbuf();
        EXPECT_TRUE(pc.Installed(program) == bytes.str());
    }

    // A later boot: the start-up entry runs ZUL; "spiele" opens from the programs menu.
    std::vector<std::string> walk = {"wait 100", "shot desk"};
    for (const std::string& line : OpenFromProgramsMenu(MediumWindow::Spiele)) {
        walk.push_back(line);
    }
    for (const char* line :
         {"shot spiele",
          // MUNO from its icon: the board in the window MUNO at (116, 40)-(204, 140).
          "click 45 50", "wait 10", "move 5 150", "wait 5", "shot board",
          // Column 3, row 3 is a mine in every game.
          "click 140 76", "wait 5", "move 5 150", "wait 5", "shot over",
          // A right click ends the script and closes its window.
          "click 160 100 right", "wait 5", "move 5 150", "wait 5", "shot closed",
          // MAZO from its icon, and a step forward (the field's top edge).
          "click 85 50", "wait 10", "move 5 150", "wait 5", "shot mazo", "click 64 36", "wait 5",
          "move 5 150", "wait 5", "shot stepped",
          // The script ended, the shutdown from the start menu leaves the prompt in C:\zul.
          "click 160 100 right", "wait 5", "click 20 190", "move 40 173", "wait 5", "click 40 173",
          "type ver", "key ENTER", "shot after-shutdown"}) {
        walk.emplace_back(line);
    }
    ASSERT_EQ(pc.Boot(walk), 124) << pc.folder.Read("stderr");

    const std::vector<uint8_t> desk = pc.Shot("desk");
    ASSERT_EQ(desk.size(), size_t{kVideoBytes}) << "no desktop";
    EXPECT_EQ(ShotPixel(desk, 1, 1), 3);
    EXPECT_EQ(TextColours(pc.Shot("spiele"), "spiele", 25, 25), std::set<int>{11});

    const std::vector<uint8_t> board = pc.Shot("board");
    EXPECT_EQ(ShotPixel(board, 116, 40), 15); // the window's frame
    EXPECT_EQ(TextColours(board, "MUNO", 121, 45), std::set<int>{11});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{124, 60}, {196, 132}}) {
        EXPECT_EQ(ShotPixel(board, x, y), 7) << "a covered tile at " << x << "," << y;
    }
    EXPECT_EQ(TextColours(pc.Shot("over"), "Game Over", 130, 86), std::set<int>{11});
    EXPECT_EQ(pc.Installed("answer.dat"), "munoover\r\n");
    const MunoBoard played = ParseBoardFile(pc.Installed("muno.dat")).OrRaise();
    EXPECT_EQ(played.cover[3][3], 1); // uncovered
    EXPECT_EQ(played.content[3][3], kMine);
    const std::vector<uint8_t> closed = pc.Shot("closed");
    EXPECT_EQ(ShotPixel(closed, 160, 100), 3);
    EXPECT_EQ(TextColours(closed, "spiele", 25, 25), std::set<int>{11});

    const MazoGame game = ParseLabyrinthFile(pc.Installed("labyrint.dat"));
    EXPECT_EQ(pc.Installed("pos.dat"), "14,26,118,138\r\n");
    EXPECT_EQ(pc.Installed("cursor.dat"), "64,36\r\n");
    // A step east from the start, unless (4, 3) is a wall.
    const Player stepped = game.labyrinth.IsWall(4, 3) ? kStartPlayer : Player{4, 3, 3};
    EXPECT_EQ((std::tuple{game.player.x, game.player.y, game.player.d}),
              (std::tuple{stepped.x, stepped.y, stepped.d}));
    MazoGame before = game;
    before.player = kStartPlayer;
    EXPECT_EQ(Cut(pc.Shot("mazo"), 14, 26, 118, 138), MazoInside(before, Command::None, 14, 26));
    EXPECT_EQ(Cut(pc.Shot("stepped"), 14, 26, 118, 138), MazoInside(game, Command::None, 14, 26));

    const std::vector<std::string> prompt = Lines(pc.folder.Read("shots/after-shutdown.txt"));
    EXPECT_TRUE(std::any_of(prompt.begin(), prompt.end(), [](const std::string& row) {
        return row.rfind("C:\\zul>ver", 0) == 0;
    })) << pc.folder.Read("shots/after-shutdown.txt");
    WriteFormReader windows(pc.Installed("desktop.dat"));
    EXPECT_EQ(ReadWindowTable(windows).Slot(1).Title, "spiele");
}

} // namespace
} // namespace korvex
