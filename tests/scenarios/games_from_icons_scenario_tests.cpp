// MAZO and WANDR opened from their icons on the desktop that the medium's installer leaves: the
// medium's window scripts, interpre.dat and programs in C:\zul, the windows opened through the
// programs menu. Each session plays the input up to a step and powers off there, so that the
// files each step leaves can be looked at (the virtual clock makes every session's labyrinth the
// same); the script's window is dragged by its title bar in the middle of a game.

#include "server/desktop/icons.h"
#include "tests/scenarios/installed_desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using test::Cut;
using test::MazoInside;
using test::MediumWindow;
using test::OpenFromProgramsMenu;

std::vector<std::string> Walk(const std::vector<std::vector<std::string>>& steps, size_t count) {
    std::vector<std::string> input;
    for (size_t i = 0; i < count; ++i) {
        input.insert(input.end(), steps[i].begin(), steps[i].end());
    }
    return input;
}

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// mazo.zul opens "Mazo" at (10, 10)-(122, 142), its inside (the field's corner) at (14, 26).
const std::vector<std::vector<std::string>> kMazo = {
    Then(OpenFromProgramsMenu(MediumWindow::Spiele),
         {"click 85 50", "wait 10", "move 5 150", "wait 5", "shot view"}),
    // The field's top edge steps forward.
    {"click 64 36", "wait 5", "move 5 150", "wait 5", "shot stepped"},
    // The title bar dragged by (150, 30): the window at (160, 40)-(272, 172).
    {"move 60 17", "down", "move 210 47", "wait 3", "up", "move 5 150", "wait 5", "shot dragged"},
    // The field's centre shows the map; a right click ends the script and closes the window.
    {"click 214 106", "wait 5", "move 5 150", "wait 5", "shot map", "click 214 106 right", "wait 5",
     "move 5 150", "wait 5", "shot closed"},
};

TEST(GamesFromIcons, MazoFromItsIconStepsShowsTheMapAndKeepsItsPictureWhenDragged) {
    const test::InstalledDesk desk;
    ASSERT_EQ(desk.installer_status, 0) << desk.installation.Read("stderr");

    const auto started = desk.Session();
    ASSERT_EQ(started->Run(Walk(kMazo, 1)), 124) << started->folder.Read("stderr");
    EXPECT_EQ(started->Read("pos.dat"), "14,26,118,138\r\n");
    const std::string built = started->Read("labyrint.dat");
    const MazoGame game = ParseLabyrinthFile(built);
    ASSERT_EQ(built.substr(2 * 22 + 2, 1), "3"); // column 3, row 3: the player, facing east
    EXPECT_EQ(Cut(started->Shot("view"), 14, 26, 118, 138),
              MazoInside(game, Command::None, 14, 26));

    const auto walked = desk.Session();
    ASSERT_EQ(walked->Run(Walk(kMazo, kMazo.size())), 124) << walked->folder.Read("stderr");
    // A step east, unless (4, 3) is a wall; the map changes nothing.
    MazoGame stepped = game;
    std::string expected = built;
    if (!game.labyrinth.IsWall(4, 3)) {
        stepped.player = {4, 3, 3};
        expected[2 * 22 + 2] = ' ';
        expected[3 * 22 + 2] = '3';
    }
    EXPECT_EQ(walked->Read("labyrint.dat"), expected);
    EXPECT_EQ(walked->Read("cursor.dat"), "214,106\r\n");
    EXPECT_EQ(walked->Read("pos.dat"), "164,56,268,168\r\n");
    const std::vector<uint8_t> view = Cut(walked->Shot("stepped"), 14, 26, 118, 138);
    EXPECT_EQ(view, MazoInside(stepped, Command::None, 14, 26));
    // Dragged, the window shows the same picture at its new place; where it was, the desktop
    // and the window spiele it covered show again.
    const std::vector<uint8_t> dragged = walked->Shot("dragged");
    EXPECT_EQ(Cut(dragged, 164, 56, 268, 168), view);
    EXPECT_EQ(test::ShotPixel(dragged, 160, 40), 15);
    EXPECT_EQ(test::ShotPixel(dragged, 12, 130), 3);
    EXPECT_EQ(test::TextColours(dragged, "spiele", 25, 25), std::set<int>{11});
    EXPECT_EQ(Cut(walked->Shot("map"), 164, 56, 268, 168),
              MazoInside(stepped, Command::Map, 164, 56));
    EXPECT_EQ(test::ShotPixel(walked->Shot("closed"), 214, 106), 3);
}

// wandr.zul opens "Wandr" at (40, 20)-(250, 170): the inside from (44, 36), its list area from
// y 43 with 14 rows of 8 pixels; the folder column from x 44, file names from x 108.
constexpr int kWandrTop = 43;

int RowTop(int top, int r) {
    return top + 8 * r - 7;
}

// A click on row r of a column whose left edge is at x.
std::string RowClick(int x, int top, int r) {
    return "click " + std::to_string(x) + " " + std::to_string(RowTop(top, r) + 3);
}

// The files of a folder as the browser's file column lists them: the names with a dot, in the
// order of their upper-cased names.
std::vector<std::string> FileColumn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find('.') != std::string::npos) {
            names.push_back(name);
        }
    }
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    };
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
    return names;
}

std::vector<std::vector<std::string>> WandrWalk(int liesmich_row) {
    return {
        Then(OpenFromProgramsMenu(MediumWindow::Zubehoer),
             {"click 45 50", "wait 10", "move 5 150", "wait 5", "shot root"}),
        // Into the folder zul, the first of the folder column.
        {RowClick(60, kWandrTop, 1), "wait 5", "move 5 150", "wait 5", "shot zul"},
        // The title bar dragged by (50, 8): the window at (90, 28)-(300, 178), the list area from
        // y 51; then a file picked.
        {"move 100 27", "down", "move 150 35", "wait 3", "up", "move 5 150", "wait 5",
         "shot dragged", RowClick(200, kWandrTop + 8, liesmich_row), "wait 5"},
        // A right click ends the script; the window wandrer shows the file, which opens in the
        // editor and the desktop comes back.
        Then(Then({"click 200 100 right", "wait 5"}, OpenFromProgramsMenu(MediumWindow::Wandrer)),
             {"move 5 150", "wait 5", "shot wandrer", "click 45 50", "wait 100", "move 5 150",
              "wait 5", "shot back"}),
    };
}

TEST(GamesFromIcons, AFilePickedInWandrBecomesAnIconOfWandrerThatOpensInTheEditor) {
    const test::InstalledDesk desk;
    ASSERT_EQ(desk.installer_status, 0) << desk.installation.Read("stderr");
    const std::vector<std::vector<std::string>> probe = WandrWalk(1);

    const auto root = desk.Session();
    ASSERT_EQ(root->Run(Walk(probe, 1)), 124) << root->folder.Read("stderr");
    EXPECT_EQ(root->Read("pos.dat"), "44,36,246,166\r\n");
    EXPECT_EQ(root->folder.Read("c/wandr2.dat"), "\"C:\\\",0,0\r\n");
    const std::vector<uint8_t> at_root = root->Shot("root");
    EXPECT_EQ(test::TextColours(at_root, "zul", 51, RowTop(kWandrTop, 1)), std::set<int>{12});
    EXPECT_EQ(test::TextColours(at_root, "[A:]", 51, RowTop(kWandrTop, 2)), std::set<int>{12});
    for (int x = 44; x <= 246; ++x) {
        ASSERT_EQ(test::ShotPixel(at_root, x, 42), 15) << x; // the rule above the list
    }

    const auto in_zul = desk.Session();
    ASSERT_EQ(in_zul->Run(Walk(probe, 2)), 124) << in_zul->folder.Read("stderr");
    EXPECT_EQ(in_zul->folder.Read("c/wandr2.dat"), "\"C:\\zul\",0,0\r\n");
    const std::vector<uint8_t> zul_shot = in_zul->Shot("zul");
    EXPECT_EQ(test::TextColours(zul_shot, "[..]", 51, RowTop(kWandrTop, 1)), std::set<int>{12});
    const std::vector<std::string> files = FileColumn(in_zul->folder / "c/zul");
    const auto liesmich = std::find(files.begin(), files.end(), "liesmich.txt");
    ASSERT_NE(liesmich, files.end());
    const int liesmich_row = static_cast<int>(liesmich - files.begin()) + 1;
    ASSERT_LE(liesmich_row, 14);
    // A text file's icon is white inside, beside its name.
    EXPECT_EQ(test::ShotPixel(zul_shot, 102, RowTop(kWandrTop, liesmich_row) + 1), 15);
    for (int r = 1; r <= std::min<int>(14, static_cast<int>(files.size())); ++r) {
        SCOPED_TRACE(files[static_cast<size_t>(r - 1)]);
        EXPECT_EQ(test::TextColours(zul_shot, files[static_cast<size_t>(r - 1)], 108,
                                    RowTop(kWandrTop, r)),
                  std::set<int>{12});
    }

    const auto walked = desk.Session();
    const std::string editor =
        walked->WriteHostScript("editor", "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"" +
                                              (walked->folder / "editor-call").string() + "\"\n");
    const std::vector<std::vector<std::string>> walk = WandrWalk(liesmich_row);
    ASSERT_EQ(walked->Run(Walk(walk, walk.size()), {{"KORVEX_EDITOR", editor}}), 124)
        << walked->folder.Read("stderr");
    // Dragged, the browser's picture moved with its window.
    EXPECT_EQ(Cut(walked->Shot("dragged"), 94, 44, 296, 174), Cut(zul_shot, 44, 36, 246, 166));
    // The file picked is the first icon of wandrer.hrp, the window wandrer shows it, and the
    // editor got its bare name in its folder.
    std::string expected = "\"liesmich.txt\",\"C:\\zul\\liesmich.txt\"\r\n";
    for (int i = 1; i < 40; ++i) {
        expected += "\"\",\"\"\r\n";
    }
    EXPECT_EQ(walked->Read("wandrer.hrp"), expected);
    EXPECT_EQ(walked->folder.Read("c/wandr2.dat"), "\"C:\\zul\",0,0\r\n");
    const std::vector<uint8_t> wandrer = walked->Shot("wandrer");
    EXPECT_EQ(test::TextColours(wandrer, "wandrer", 25, 25), std::set<int>{11});
    EXPECT_EQ(test::ShotPixel(wandrer, 37, 45), 3); // the text file's card
    const std::vector<LabelLine> label = LabelLines("liesmich.txt");
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(test::TextColours(wandrer, label[0].text, 25, 40 + label[0].dy).size(), 1u);
    EXPECT_EQ(walked->folder.Read("editor-call"),
              (walked->folder / "c/zul").string() + "\nliesmich.txt\n");
    EXPECT_EQ(test::TextColours(walked->Shot("back"), "wandrer", 25, 25), std::set<int>{11});
}

} // namespace
} // namespace korvex
