// Whole sessions of zul.exe driven by an input script: windows moved, resized, maximised,
// closed and raised from the task bar, icons dragged and an empty window deleted, seen in the
// shots and the files.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Programme (20, 20)-(150, 120) in front of Spiele (100, 60)-(260, 170); Leer, empty, in the top
// right corner.
void SetDesktop(test::ZulFolder& zul) {
    zul.SetWindows({{20, 20, 150, 120, 1, "Programme"},
                    {100, 60, 260, 170, 2, "Spiele"},
                    {200, 5, 300, 55, 3, "Leer"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}, {"Spiele", "spiele.hrp"}, {"Leer", "leer.hrp"}});
    zul.SetIcons("prog.hrp", {{"Start", "nichts.exe"}, {"Liesmich", "readme.dat"}});
    zul.SetIcons("spiele.hrp", {});
    zul.SetIcons("leer.hrp", {});
}

// A frame as DrawWindowFrame leaves it: white top-left corner, dark grey bottom-right corner,
// and the title bar's colour where no title text reaches.
void ExpectFrameInShot(const test::ZulFolder& zul, const std::string& shot, const Rect& frame,
                       int title_colour) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(zul.ShotPixel(shot, frame.x1, frame.y1), 15);
    EXPECT_EQ(zul.ShotPixel(shot, frame.x2, frame.y2), 8);
    EXPECT_EQ(zul.ShotPixel(shot, frame.x2 - 4, frame.y1 + 8), title_colour);
}

TEST(MainLoopScenario, MovesResizesMaximisesAndClosesAWindow) {
    test::ZulFolder zul;
    SetDesktop(zul);
    const int status = zul.Run({
        "wait 5",       //
        "move 60 25",   // Programme's title strip
        "down",         //
        "move 80 35",   // the outline follows: (40, 30)-(170, 130)
        "wait 3",       //
        "shot drag",    //
        "move 110 45",  //
        "wait 2",       //
        "up",           // Programme at (70, 40)-(200, 140)
        "wait 3",       //
        "shot moved",   //
        "move 198 138", // its corner
        "down",         //
        "move 240 160", //
        "wait 2",       //
        "up",           // (70, 40)-(242, 162)
        "wait 3",       //
        "move 5 150",   // the pointer out of the way
        "wait 2",
        "shot resized",        //
        "click 241 161 right", // maximised
        "wait 3",              //
        "shot maximised",      //
        "click 60 5 right",    // closed
        "wait 3",              //
        "shot closed",         //
    });
    EXPECT_EQ(status, 124) << zul.folder.Read("stderr");

    // While the button is held only the corner marks move; the window and the pointer stay
    // undrawn there.
    for (const auto& [x, y] : {std::pair{40, 30},
                               {46, 30},
                               {40, 36},
                               {170, 130},
                               {164, 130},
                               {170, 124},
                               {40, 130},
                               {170, 30}}) {
        EXPECT_EQ(zul.ShotPixel("drag", x, y), 12) << x << "," << y;
    }
    ExpectFrameInShot(zul, "drag", {20, 20, 150, 120}, 1);
    EXPECT_EQ(zul.ShotPixel("drag", 85, 40), 14);

    ExpectFrameInShot(zul, "moved", {70, 40, 200, 140}, 1);
    EXPECT_EQ(zul.ShotPixel("moved", 21, 21), 3);
    EXPECT_EQ(zul.ShotPixel("moved", 255, 68), 0); // Spiele's title bar, behind

    ExpectFrameInShot(zul, "resized", {70, 40, 242, 162}, 1);
    EXPECT_NE(zul.ShotPixel("resized", 200, 140), 8);

    ExpectFrameInShot(zul, "maximised", {0, 0, 319, 180}, 1);

    EXPECT_EQ(zul.ShotPixel("closed", 1, 1), 3);
    ExpectFrameInShot(zul, "closed", {100, 60, 260, 170}, 1);
}

TEST(MainLoopScenario, TaskButtonRaisesItsWindow) {
    test::ZulFolder zul;
    SetDesktop(zul);
    // Three buttons of 76 pixels: Spiele's is (126, 184)-(197, 196).
    EXPECT_EQ(zul.Run({"wait 5", "click 160 190", "wait 3", "shot raised"}), 124)
        << zul.folder.Read("stderr");
    ExpectFrameInShot(zul, "raised", {100, 60, 260, 170}, 1);
    EXPECT_EQ(zul.ShotPixel("raised", 146, 28), 0);  // Programme's title bar, now behind
    EXPECT_EQ(zul.ShotPixel("raised", 126, 184), 8); // Spiele's button sunken
    EXPECT_EQ(zul.ShotPixel("raised", 50, 184), 15); // Programme's raised
}

TEST(MainLoopScenario, DragsAnIconToAnotherWindowAndDeletesAnEmptyWindow) {
    test::ZulFolder zul;
    SetDesktop(zul);
    const int status = zul.Run({
        "wait 5",
        "move 45 50", // Start, Programme's first icon
        "down",
        "move 140 140",
        "move 230 150", // over Spiele
        "wait 2",
        "up",
        "wait 3",
        "click 230 150", // Spiele to the front, to see its new icon
        "wait 3",
        "shot dragged",
        "click 250 40 right", // into Leer, which holds nothing
        "wait 3",
        "move 5 150",
        "wait 2",
        "shot deleted",
    });
    EXPECT_EQ(status, 124) << zul.folder.Read("stderr");

    const std::vector<IconRecord> source = zul.IconsOnDisk("prog.hrp");
    ASSERT_EQ(source.size(), 40u);
    EXPECT_EQ(source[0], (IconRecord{"Liesmich", "readme.dat"}));
    EXPECT_TRUE(source[1].Empty());
    const std::vector<IconRecord> target = zul.IconsOnDisk("spiele.hrp");
    ASSERT_EQ(target.size(), 40u);
    EXPECT_EQ(target[0], (IconRecord{"Start", "nichts.exe"}));
    // Start's program icon in Spiele's first cell, the second cell of Programme empty now.
    EXPECT_EQ(zul.ShotPixel("dragged", 133, 83), 0);
    EXPECT_EQ(zul.ShotPixel("dragged", 93, 43), 14);

    EXPECT_FALSE(zul.Exists("leer.hrp"));
    std::string zul_dat = "\"Programme\",\"prog.hrp\"\r\n\"Spiele\",\"spiele.hrp\"\r\n";
    for (int line = 3; line <= 20; ++line) {
        zul_dat += "\"\",\"\"\r\n";
    }
    EXPECT_EQ(zul.Read("zul.dat"), zul_dat);
    EXPECT_EQ(zul.ShotPixel("deleted", 250, 40), 3);
    EXPECT_EQ(zul.ShotPixel("deleted", 300, 55), 3);
}

} // namespace
} // namespace korvex
