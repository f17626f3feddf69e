// The main loop's handling of presses on windows and on the task bar, played in process through
// the main loop so that the window table can be looked at afterwards.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Programme (slot 1, in front) covers part of Spiele (slot 2). Programme's icons lie at
// (35, 40) and (75, 40); Spiele's one icon, in its record 3, at (195, 80), where nothing covers
// it. Leer has an empty window file, Fremd no window file at all.
void SetDesktop(test::ZulFolder& folder, const std::string& edit_level = "2") {
    // The second field is the edit level, held as a quoted string. Most tests here use the default
    // "2"; "0" is what makes the main loop ignore the right button and Enter.
    folder.Write("pfad.dat", "\"C:\\ZUL\",\"" + edit_level + "\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    // Each entry is x1, y1, x2, y2, depth and title. The order of the entries gives the slots, so
    // at the start slot and depth are the same number, 1 to 4.
    folder.SetWindows({{20, 20, 150, 120, 1, "Programme"},
                       {100, 60, 260, 170, 2, "Spiele"},
                       {200, 5, 300, 55, 3, "Leer"},
                       {10, 130, 90, 175, 4, "Fremd"}});
    folder.SetWindowFiles(
        {{"Programme", "prog.hrp"}, {"Spiele", "spiele.hrp"}, {"Leer", "leer.hrp"}});
    folder.SetIcons("prog.hrp", {{"Start", "nichts.exe"}, {"Liesmich", "readme.dat"}});
    // Two empty records push Muno to record 3, the third place in the row. The first place is 15
    // right of and 20 below the frame's corner and the places are 40 apart, so x is 100 + 15 + 2 *
    // 40 = 195, clear of Programme's right edge at 150.
    folder.SetIcons("spiele.hrp", {{"", ""}, {"", ""}, {"Muno", "muno.zul"}});
    folder.SetIcons("leer.hrp", {});
}

struct Placed {
    Rect frame;
    int depth;
};

// The window of that title in the table; depth 0 when it is not open.
Placed WindowNamed(const WindowTable& table, const std::string& title) {
    // Slots count from 1, so the loop includes OpenWindowCount itself.
    for (int i = 1; i <= table.OpenWindowCount; ++i) {
        if (table.Slot(i).Title == title) {
            return {table.Slot(i).Frame(), table.Slot(i).Depth};
        }
    }
    // A case for a closed window therefore has to expect the zero frame together with depth 0.
    return {{0, 0, 0, 0}, 0};
}

// Compares edge by edge with EXPECT, which does not stop at the first mismatch, so a failure shows
// which edges are off and by how much.
void ExpectFrame(const Placed& placed, const Rect& frame, int depth) {
    EXPECT_EQ(placed.frame.x1, frame.x1);
    EXPECT_EQ(placed.frame.y1, frame.y1);
    EXPECT_EQ(placed.frame.x2, frame.x2);
    EXPECT_EQ(placed.frame.y2, frame.y2);
    EXPECT_EQ(placed.depth, depth);
}

struct PressCase {
    const char* what;
    std::vector<std::string> script;
    const char* title; // the window looked at afterwards
    Rect frame;
    int depth; // 0: closed
};

// Plays each case on a fresh desktop, so that no case sees windows that another has moved or
// closed. The files are written before Boot, and the table is looked at only after Play, through
// the reference that Boot returned.
void PlayCases(const std::vector<PressCase>& cases, const std::string& edit_level = "2") {
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder folder;
        SetDesktop(folder, edit_level);
        Zul& zul = folder.Boot();
        folder.Play(c.script);
        ExpectFrame(WindowNamed(zul.windows, c.title), c.frame, c.depth);
    }
}

// The stop halfway, rounded to whole pixels, gives the main loop a movement with the button held
// before the target is reached. The wait after the release leaves it time to finish the move
// before the next step or the check.
std::vector<std::string> Drag(int x1, int y1, int x2, int y2) {
    return {"move " + std::to_string(x1) + " " + std::to_string(y1),
            "down",
            "move " + std::to_string((x1 + x2) / 2) + " " + std::to_string((y1 + y2) / 2),
            "move " + std::to_string(x2) + " " + std::to_string(y2),
            "up",
            "wait 2"};
}

TEST(MainLoopWindows, MovesByTheTitleStripWithinTheScreen) {
    // The frame shifts by the pointer's way and keeps its size. From (60, 25) to (110, 45) is +50
    // and +20, so {20, 20, 150, 120} becomes {70, 40, 200, 140}. At a limit the whole frame stops:
    // 240 to the right would put x2 at 390, so x2 is held at 319 and x1 at 319 - 130 = 189.
    PlayCases({
        {"moved", Drag(60, 25, 110, 45), "Programme", {70, 40, 200, 140}, 1},
        {"left edge at 1 snaps to 0", Drag(60, 25, 41, 25), "Programme", {0, 20, 130, 120}, 1},
        {"left edge at 0", Drag(60, 25, 40, 25), "Programme", {0, 20, 130, 120}, 1},
        {"left edge at 2 stays", Drag(60, 25, 42, 25), "Programme", {2, 20, 132, 120}, 1},
        {"left edge held at 0", Drag(60, 25, 5, 25), "Programme", {0, 20, 130, 120}, 1},
        {"top edge at 1 snaps to 0", Drag(60, 25, 60, 6), "Programme", {20, 0, 150, 100}, 1},
        {"right edge stops at 319", Drag(60, 25, 300, 25), "Programme", {189, 20, 319, 120}, 1},
        {"bottom edge stops at 180", Drag(60, 25, 60, 199), "Programme", {20, 80, 150, 180}, 1},
        {"a back window comes to the front and moves",
         Drag(200, 66, 210, 76),
         "Spiele",
         {110, 70, 270, 180},
         1},
        {"a left press on the frame's border does nothing",
         Drag(21, 60, 100, 100),
         "Programme",
         {20, 20, 150, 120},
         1},
    });
}

TEST(MainLoopWindows, AWindowPartlyOffTheScreenMovesAndResizes) {
    // desktop.dat may hold a window beyond the left edge; its outline is kept where it lies on
    // the screen.
    test::ZulFolder folder;
    folder.SetWindows({{-10, 20, 100, 120, 1, "Links"}});
    Zul& zul = folder.Boot();
    // Ten to the left would put x1 at -20. It is held at 0 and the width of 110 is kept, so x2
    // becomes 110.
    std::vector<std::string> script = Drag(40, 25, 30, 25);
    // This drag starts from the corner that the first one leaves at (110, 120), gripped 2 pixels
    // inside. That distance is kept, hence 150 + 2 = 152 for both x2 and y2. With another result
    // of the first drag the press would be in the wrong place.
    const std::vector<std::string> resize = Drag(108, 118, 150, 150);
    script.insert(script.end(), resize.begin(), resize.end());
    folder.Play(script);
    ExpectFrame(WindowNamed(zul.windows, "Links"), {0, 20, 152, 152}, 1);
}

TEST(MainLoopWindows, ResizesByTheCornerWithinItsLimits) {
    // The upper left corner stays put and the grip's distance of 2 is added: a drag to (200, 160)
    // gives (202, 162). A drag to (30, 30) would give (32, 32), which is less than the smallest
    // corner, (20 + 20, 20 + 19) = (40, 39).
    PlayCases({
        {"larger", Drag(148, 118, 200, 160), "Programme", {20, 20, 202, 162}, 1},
        {"at least 20 by 19 more than a point",
         Drag(148, 118, 30, 30),
         "Programme",
         {20, 20, 40, 39},
         1},
        {"at most to (319, 180)", Drag(148, 118, 319, 199), "Programme", {20, 20, 319, 180}, 1},
        {"a back window's visible corner",
         Drag(258, 168, 280, 175),
         "Spiele",
         {100, 60, 282, 177},
         1},
    });
}

TEST(MainLoopWindows, RightButtonClosesAndMaximises) {
    // The point (150, 66) is on Programme's right edge and also 6 below Spiele's top edge. The
    // right press there closes Spiele, while the left press leaves it at depth 2, so a left press
    // is not handed on.
    const std::vector<PressCase> cases = {
        {"title strip closes", {"click 60 25 right", "wait 2"}, "Programme", {0, 0, 0, 0}, 0},
        {"Enter on the title strip closes",
         {"move 60 25", "key ENTER", "wait 2"},
         "Programme",
         {0, 0, 0, 0},
         0},
        {"corner maximises", {"click 150 120 right", "wait 2"}, "Programme", {0, 0, 319, 180}, 1},
        {"a back window's corner maximises it",
         {"click 256 166 right", "wait 2"},
         "Spiele",
         {0, 0, 319, 180},
         1},
        // On the front window's border the press goes on to the window behind: here Spiele's
        // title strip.
        {"through a frame border", {"click 150 66 right", "wait 2"}, "Spiele", {0, 0, 0, 0}, 0},
        {"the left button on the same border does nothing",
         {"click 150 66", "wait 2"},
         "Spiele",
         {100, 60, 260, 170},
         2},
    };
    PlayCases(cases);
}

TEST(MainLoopWindows, EditLevelZeroIgnoresTheRightButtonAndEnter) {
    // These are points that close or maximise Programme at level 2. Space does not depend on the
    // level: at (230, 150) Spiele is the one window under the pointer, so it goes from depth 2 to
    // 1 with its frame unchanged.
    PlayCases(
        {
            {"title strip", {"click 60 25 right", "wait 2"}, "Programme", {20, 20, 150, 120}, 1},
            {"corner", {"click 150 120 right", "wait 2"}, "Programme", {20, 20, 150, 120}, 1},
            {"Enter", {"move 60 25", "key ENTER", "wait 2"}, "Programme", {20, 20, 150, 120}, 1},
            {"space still clicks",
             {"move 230 150", "key SPACE", "wait 2"},
             "Spiele",
             {100, 60, 260, 170},
             1},
        },
        "0");
}

TEST(MainLoopWindows, TaskBarRaisesTheWindowOfAButton) {
    // Four windows: buttons of 57 pixels from x = 50 on, one per slot.
    PlayCases({
        {"second button", {"click 130 190", "wait 2"}, "Spiele", {100, 60, 260, 170}, 1},
        {"fourth button", {"click 250 190", "wait 2"}, "Fremd", {10, 130, 90, 175}, 1},
        {"the front window's own button",
         {"click 70 190", "wait 2"},
         "Programme",
         {20, 20, 150, 120},
         1},
        {"the right button does nothing there",
         {"click 130 190 right", "wait 2"},
         "Spiele",
         {100, 60, 260, 170},
         2},
        {"a press on row 182 does nothing",
         {"click 130 182", "wait 2"},
         "Spiele",
         {100, 60, 260, 170},
         2},
        {"the gap between two buttons",
         {"click 106 190", "wait 2"},
         "Spiele",
         {100, 60, 260, 170},
         2},
    });
}

TEST(MainLoopWindows, ScriptActiveBlocksClosingMaximisingResizingAndDeleting) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        const char* title;
        Rect frame;
        int depth;
    } const cases[] = {
        {"close", {"click 60 25 right", "wait 2"}, "Programme", {20, 20, 150, 120}, 1},
        {"maximise", {"click 150 120 right", "wait 2"}, "Programme", {20, 20, 150, 120}, 1},
        {"resize", Drag(148, 118, 200, 160), "Programme", {20, 20, 150, 120}, 1},
        {"delete the empty window", {"click 250 40 right", "wait 2"}, "Leer", {200, 5, 300, 55}, 1},
        {"moving still works", Drag(60, 25, 110, 45), "Programme", {70, 40, 200, 140}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder folder;
        SetDesktop(folder);
        Zul& zul = folder.Boot();
        // The flag has to be set after Boot and before Play, so these cases cannot go through
        // PlayCases.
        zul.loop.ScriptActive = true;
        folder.Play(c.script);
        ExpectFrame(WindowNamed(zul.windows, c.title), c.frame, c.depth);
        // Deleting is judged by the window file as well as by the table. The right click itself
        // still counts as a press on the window: it brings Leer from depth 3 to 1.
        EXPECT_TRUE(folder.Exists("leer.hrp"));
    }
}

} // namespace
} // namespace korvex
