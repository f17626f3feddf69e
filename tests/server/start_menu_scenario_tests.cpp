// The start menu, the programs menu and the shutdown, played through the whole server.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace korvex {
namespace {

using test::TextColours;

const std::string kFreeRecords = [] {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "\"\",\"\"\r\n";
    }
    return text;
}();

// The start menu's labels in one shot, in the colour each shows.
struct LabelColours {
    std::set<int> programme, menu_setup, shutdown;
};
LabelColours StartMenuLabels(const std::vector<uint8_t>& shot) {
    return {TextColours(shot, "Programme", 10, 145), TextColours(shot, "Menu-Setup", 10, 158),
            TextColours(shot, "Shutdown", 10, 170)};
}

TEST(StartMenu, HighlightsTheEntryUnderThePointerAndPutsTheScreenBack) {
    test::ZulFolder zul;
    EXPECT_EQ(
        zul.Run({"wait 50",      "shot desk",    "click 20 190", "wait 20",     "shot open",
                 "move 70 160",  "wait 20",      "shot setup",   "move 70 154", "wait 20",
                 "shot gap",     "click 40 142", "move 70 155",  "wait 20",     "shot margin",
                 "click 150 60", "wait 20",      "move 160 100", "wait 20",     "shot closed"}),
        124)
        << zul.folder.Read("stderr");
    const std::set<int> yellow{14}, light_blue{9};
    struct Case {
        const char* shot;
        std::set<int> programme, menu_setup, shutdown;
    };
    const Case cases[] = {
        {"open", yellow, yellow, yellow},
        {"setup", yellow, light_blue, yellow},
        {"gap", yellow, yellow, yellow},    // between two rows nothing is highlighted
        {"margin", yellow, yellow, yellow}, // a click on the top margin is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const std::vector<uint8_t> shot = zul.Shot(c.shot);
        ASSERT_FALSE(shot.empty());
        const LabelColours labels = StartMenuLabels(shot);
        EXPECT_EQ(labels.programme, c.programme);
        EXPECT_EQ(labels.menu_setup, c.menu_setup);
        EXPECT_EQ(labels.shutdown, c.shutdown);
        EXPECT_EQ(test::ShotPixel(shot, 40, 142), 7); // the panel
    }
    // A click outside the panel closes the menu; the desktop is as it was.
    EXPECT_EQ(zul.Shot("closed"), zul.Shot("desk"));
}

TEST(StartMenu, TaskBarLeftOfTheStartButtonDoesNothing) {
    test::ZulFolder zul;
    EXPECT_EQ(zul.Run({"wait 50", "shot desk", "click 44 198", "wait 20", "move 160 100", "wait 20",
                       "shot after"}),
              124);
    EXPECT_EQ(zul.Shot("after"), zul.Shot("desk"));
}

TEST(ProgramsMenu, ListsTheEntriesAndOpensOrRaisesTheirWindows) {
    test::ZulFolder zul;
    zul.SetWindowFiles({{"Spiele", "spiele.hrp"}, {"", "ohne.hrp"}, {"Texte", "texte.hrp"}}, 20);
    for (const char* file : {"spiele.hrp", "ohne.hrp", "texte.hrp"}) {
        zul.Write(file, kFreeRecords);
    }
    EXPECT_EQ(zul.Run({
                  "wait 50",
                  "click 20 190",
                  "move 70 148",
                  "wait 20",
                  "shot programs",
                  // Entry 2 has no name: its window is titled "OHNE NAME".
                  "move 120 134",
                  "wait 5",
                  "click 120 134",
                  "wait 30",
                  "shot opened",
                  // Entry 1 opens a second window in front.
                  "click 20 190",
                  "move 70 148",
                  "wait 10",
                  "move 120 125",
                  "wait 5",
                  "click 120 125",
                  "wait 30",
                  // Entry 2 again: its window comes to the front, no second one opens.
                  "click 20 190",
                  "move 70 148",
                  "wait 10",
                  "move 120 134",
                  "wait 5",
                  "click 120 134",
                  "wait 30",
                  "shot raised",
                  // Shutdown with the space bar.
                  "click 20 190",
                  "move 70 173",
                  "wait 10",
                  "key SPACE",
                  "wait 10",
              }),
              0)
        << zul.folder.Read("stderr");
    const std::vector<uint8_t> programs = zul.Shot("programs");
    ASSERT_FALSE(programs.empty());
    // Three entries: the box (77, 120)-(161, 150), the labels at y = 124, 133 and 142.
    EXPECT_EQ(TextColours(programs, "Spiele", 82, 124), std::set<int>{14});
    EXPECT_EQ(TextColours(programs, "Ohne Name", 82, 133), std::set<int>{12});
    EXPECT_EQ(TextColours(programs, "Texte", 82, 142), std::set<int>{14});
    EXPECT_EQ(test::ShotPixel(programs, 77, 120), 15);
    EXPECT_EQ(test::ShotPixel(programs, 161, 150), 8);
    // The highlighted "Programme" stays light blue while the programs menu is open.
    EXPECT_EQ(TextColours(programs, "Programme", 10, 145), std::set<int>{9});

    const std::vector<uint8_t> opened = zul.Shot("opened");
    EXPECT_EQ(TextColours(opened, "OHNE NAME", 25, 25), std::set<int>{11});
    EXPECT_EQ(test::ShotPixel(opened, 100, 24), 1);  // the front window's title bar
    EXPECT_EQ(test::ShotPixel(opened, 140, 130), 3); // the programs menu is gone
    EXPECT_EQ(test::ShotPixel(opened, 40, 160), 3);  // and the start menu

    EXPECT_EQ(TextColours(zul.Shot("raised"), "OHNE NAME", 25, 25), std::set<int>{11});
    std::string expected = "20,20,120,120,1,\"OHNE NAME\"\r\n20,20,120,120,2,\"Spiele\"\r\n";
    for (int i = 2; i < 30; ++i) {
        expected += "0,0,0,0,0,\"\"\r\n";
    }
    EXPECT_EQ(zul.Read("desktop.dat"), expected);
}

TEST(ProgramsMenu, ClicksThatOpenNothingLeaveTheDesktopAsItWas) {
    struct Case {
        const char* what;
        int open_windows;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string click; // in the list
    };
    const Case cases[] = {
        // No entry has a window file: a strip (77, 147)-(161, 150) without rows.
        {"an empty list", 0, {}, "click 100 149"},
        // With 30 windows open no window is created; both menus still close.
        {"a full window table", 30, {{"Neu", "neu.hrp"}}, "click 100 143"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder zul;
        std::vector<test::ZulWindow> windows;
        for (int i = 1; i <= c.open_windows; ++i) {
            windows.push_back({200, 10, 300, 100, i, "W" + std::to_string(i)});
        }
        zul.SetWindows(windows);
        zul.SetWindowFiles(c.entries, 20);
        zul.Write("neu.hrp", kFreeRecords);
        const std::string desktop = zul.Read("desktop.dat");
        EXPECT_EQ(zul.Run({"wait 50",       "shot before",   "click 20 190", "move 70 148",
                           "wait 10",       "shot programs", "move 100 149", "wait 5",
                           c.click,         "wait 10",       "move 200 150", "wait 10",
                           "click 200 150", "wait 10",       "move 160 100", "wait 20",
                           "shot after",    "click 20 190",  "move 70 173",  "wait 10",
                           "click 70 173",  "wait 10"}),
                  0)
            << zul.folder.Read("stderr");
        EXPECT_EQ(test::ShotPixel(zul.Shot("programs"), 100, 150), 8); // the box's dark edge
        // Above the task bar: with 30 windows the last task button reaches into the clock
        // field, which the clock clears once a minute, and the buttons are drawn after a click.
        const auto above_task_bar = [](std::vector<uint8_t> shot) {
            shot.resize(std::min<size_t>(shot.size(), 181 * 320));
            return shot;
        };
        EXPECT_EQ(above_task_bar(zul.Shot("after")), above_task_bar(zul.Shot("before")));
        EXPECT_EQ(zul.Read("desktop.dat"), desktop);
    }
}

TEST(ProgramsMenu, SeventeenEntriesShowTheFirstSixteenOnTheScreen) {
    test::ZulFolder zul;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 1; i <= 20; ++i) {
        entries.emplace_back("W" + std::to_string(i), "w" + std::to_string(i) + ".hrp");
    }
    zul.SetWindowFiles(entries);
    for (const auto& entry : entries) {
        zul.Write(entry.second, kFreeRecords);
    }
    EXPECT_EQ(
        zul.Run({"wait 50", "shot desk", "click 20 190", "move 70 148", "wait 20", "shot programs",
                 "move 120 5", "wait 5", "click 120 5", "wait 30", "shot opened"}),
        124)
        << zul.folder.Read("stderr");
    const std::vector<uint8_t> programs = zul.Shot("programs");
    ASSERT_FALSE(programs.empty());
    // The box begins at y = 3; its first label is entry 1 at y = 7, its last entry 16 at 142.
    EXPECT_EQ(test::ShotPixel(programs, 100, 3), 15);
    EXPECT_EQ(test::ShotPixel(programs, 100, 2), 3);
    EXPECT_EQ(TextColours(programs, "W1", 82, 7), std::set<int>{14});
    EXPECT_EQ(TextColours(programs, "W16", 82, 142), std::set<int>{14});
    EXPECT_EQ(TextColours(zul.Shot("opened"), "W1", 25, 25), std::set<int>{11});
}

TEST(Shutdown, SavesTheWindowTableAndEndsInTextMode) {
    test::ZulFolder zul;
    // Read as 299,164,319,180: the window table in memory is what is written back.
    zul.SetWindows({{400, 190, 500, 195, 1, "X"}});
    EXPECT_EQ(zul.Run({"wait 50", "click 20 190", "move 70 173", "wait 10", "click 70 173",
                       "wait 10", "shot after"}),
              0)
        << zul.folder.Read("stderr");
    ASSERT_NE(zul.Console(), nullptr);
    EXPECT_EQ(zul.Console()->video_mode, 0x03);
    EXPECT_EQ(zul.Console()->text.attribute, 0x07);
    // The graphics memory, which the text screen leaves as it was, shows the two sweeps: the
    // first blacked out the even diagonals (x + y even), the box was drawn over them, and the
    // second blacked out the odd ones, over the box too.
    int lit_outside_box = 0, lit_odd = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (zul.Pixel(x, y) == 0) {
                continue;
            }
            lit_outside_box += x < 120 || x > 200 || y < 80 || y > 120;
            lit_odd += (x + y) % 2;
        }
    }
    EXPECT_EQ(lit_outside_box, 0);
    EXPECT_EQ(lit_odd, 0);
    EXPECT_EQ(zul.Pixel(120, 80), 15);                  // the box's light edge on an even diagonal
    EXPECT_FALSE(zul.folder.Exists("shots/after.png")); // the program ended before the shot
    const std::string desktop = zul.Read("desktop.dat");
    EXPECT_EQ(desktop.substr(0, desktop.find("\r\n")), "299,164,319,180,1,\"X\"");
    EXPECT_EQ(std::count(desktop.begin(), desktop.end(), '\n'), 30);
}

} // namespace
} // namespace korvex
