// The pointer as the server keeps it: the input step with the keyboard's control of the pointer,
// the edit level's block on the right button, the pointer step's saved background, the four
// shapes and the shape decision, and the wait for a release over a target.
#include "server/pointer/pointer.h"
#include "server/windows/window_table.h"
#include "server/zul.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvex {
namespace {

// A server on a headless machine in the graphics mode, with the routine loaded and the
// pointer's range set as the boot sets it.
struct PointerDesk {
    test::MachineFixture pc;
    Zul zul{*pc.machine};

    explicit PointerDesk(const std::string& edit_level = "2") {
        pc.machine->SetVideoMode(VideoMode::Graphics);
        zul.pointer.Routine = kStandardPointerRoutine;
        PatchDataAddresses(zul.pointer.Routine);
        zul.settings.EditLevel = edit_level;
        SetPointerRange(zul, 0, 0, kScreenRight, kScreenBottom);
    }
    std::vector<uint8_t> Video() const {
        auto video = pc.machine->VideoMemory();
        return {video.begin(), video.end()};
    }
};

TEST(PointerInput, KeysMoveThePointerAndPressButtonsForOneStep) {
    struct Case {
        const char* script;
        int x, y;
        std::string edit_level;
        int expected_x, expected_y, expected_buttons;
    } cases[] = {
        {"key RIGHT", 100, 50, "2", 102, 50, 0},
        // The driver is asked for 320 and keeps the pointer in its range.
        {"key RIGHT", 318, 50, "2", 319, 50, 0},
        {"key RIGHT", 319, 50, "2", 319, 50, 0},
        {"key LEFT", 10, 50, "2", 9, 50, 0},
        {"key LEFT", 0, 50, "2", 0, 50, 0},
        {"key UP", 10, 5, "2", 10, 4, 0},
        {"key UP", 10, 0, "2", 10, 0, 0},
        {"key DOWN", 10, 5, "2", 10, 6, 0},
        {"key DOWN", 10, 199, "2", 10, 199, 0},
        {"key SPACE", 10, 10, "2", 10, 10, 1},
        {"key ENTER", 10, 10, "2", 10, 10, 2},
        {"down right", 10, 10, "2", 10, 10, 2},
        // Edit level 0 ignores the right button and Enter; space still clicks.
        {"key ENTER", 10, 10, "0", 10, 10, 0},
        {"down right", 10, 10, "0", 10, 10, 0},
        {"key SPACE", 10, 10, "0", 10, 10, 1},
        {"down left", 10, 10, "0", 10, 10, 1},
        {"down both", 10, 10, "0", 10, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " level " + c.edit_level + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        PointerDesk desk(c.edit_level);
        SetPointerPosition(desk.zul, c.x, c.y);
        desk.pc.machine->LoadScript(std::string(c.script) + "\nwait 10\n");
        ReadInput(desk.zul);
        const PointerState& p = desk.zul.pointer;
        EXPECT_EQ(p.PointerX, c.expected_x);
        EXPECT_EQ(p.PointerY, c.expected_y);
        EXPECT_EQ(p.PointerButtons, c.expected_buttons);
    }
}

TEST(PointerInput, AKeyPressesAButtonForExactlyOneStep) {
    PointerDesk desk;
    desk.pc.machine->LoadScript("key SPACE\nwait 10\n");
    ReadInput(desk.zul);
    EXPECT_EQ(desk.zul.pointer.PointerButtons, 1);
    ReadInput(desk.zul);
    EXPECT_EQ(desk.zul.pointer.PointerButtons, 0);
}

// The background under the pointer comes back exactly, also where the saved block is smaller
// than 16x16 at the right and bottom edges, and after the pointer has moved.
TEST(PointerStep, RestoringTheBackgroundLeavesTheScreenAsBefore) {
    struct Case {
        int x, y;
        int drawn_x; // where the pointer is drawn
    } cases[] = {{0, 0, 0}, {150, 90, 150}, {310, 195, 310}, {319, 199, 319}, {320, 50, 319}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        PointerDesk desk;
        auto video = desk.pc.machine->VideoMemory();
        for (size_t i = 0; i < video.size(); ++i) {
            video[i] = static_cast<uint8_t>((i * 7 + i / 320 * 13) % 200 + 20);
        }
        const std::vector<uint8_t> before = desk.Video();
        PointerState& p = desk.zul.pointer;
        p.PointerX = 100;
        p.PointerY = 100;
        PointerStep(desk.zul);
        p.PointerX = static_cast<int16_t>(c.x);
        p.PointerY = static_cast<int16_t>(c.y);
        PointerStep(desk.zul);
        EXPECT_EQ(p.OldX, c.drawn_x);
        EXPECT_EQ(desk.zul.screen.Point(c.drawn_x, c.y), 12); // the arrow's tip
        EXPECT_NE(desk.Video(), before);
        HidePointer(desk.zul);
        EXPECT_EQ(desk.Video(), before);
        EXPECT_EQ(p.OldX, -1);
    }
}

TEST(PointerStep, DrawsOnlyWhenThePointerMoved) {
    PointerDesk desk;
    PointerState& p = desk.zul.pointer;
    p.PointerX = 50;
    p.PointerY = 50;
    PointerStep(desk.zul);
    desk.zul.screen.SetPoint(50, 50, 1); // over the drawn pointer
    PointerStep(desk.zul);
    EXPECT_EQ(desk.zul.screen.Point(50, 50), 1);
}

TEST(PointerShapes, EachShapeIsDrawnInItsColours) {
    struct Pixel {
        int dx, dy, colour;
    };
    struct Case {
        PointerShape shape;
        std::vector<Pixel> pixels;
    } cases[] = {
        {PointerShape::Arrow, {{0, 0, 12}, {9, 9, 12}, {0, 12, 12}, {0, 13, 0}, {10, 10, 0}}},
        {PointerShape::Move, {{9, 9, 10}, {0, 14, 10}, {0, 15, 0}}},
        {PointerShape::Resize,
         {{8, 8, 10}, {3, 0, 10}, {0, 3, 10}, {5, 8, 10}, {8, 5, 10}, {4, 0, 0}, {0, 4, 0}}},
        {PointerShape::Outside, {{0, 0, 8}, {10, 10, 8}, {3, 3, 12}, {13, 13, 12}, {5, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        std::array<uint8_t, kVideoBytes> video{};
        Screen screen{video};
        DrawPointer(screen, c.shape, 100, 100);
        for (const Pixel& pixel : c.pixels) {
            EXPECT_EQ(screen.Point(100 + pixel.dx, 100 + pixel.dy), pixel.colour)
                << pixel.dx << "," << pixel.dy;
        }
    }
}

// Slot 1: the front window (100,10)-(200,150); slot 2 behind it: (20,20)-(150,120).
WindowTable TwoWindows() {
    WindowTable table;
    table.Slot(1) = {100, 10, 200, 150, 1, "Vorne"};
    table.Slot(2) = {20, 20, 150, 120, 2, "Hinten"};
    table.OpenWindowCount = 2;
    return table;
}

TEST(PointerShapes, TheDecisionFollowsWhatLiesUnderThePointer) {
    WindowTable gap = TwoWindows();
    gap.Slot(2).Depth = 3; // no window at depth 2: the decision stops at once
    struct Case {
        const char* name;
        WindowTable table;
        int x, y;
        bool arrow_only;
        PointerShape current, expected;
    } cases[] = {
        {"back title bar", TwoWindows(), 30, 26, false, PointerShape::Arrow, PointerShape::Move},
        {"back title bar covered", TwoWindows(), 120, 26, false, PointerShape::Move,
         PointerShape::Arrow},
        {"back corner covered", TwoWindows(), 148, 118, false, PointerShape::Move,
         PointerShape::Arrow},
        {"front title bar", TwoWindows(), 150, 16, false, PointerShape::Arrow, PointerShape::Move},
        {"front title bar edges", TwoWindows(), 196, 21, false, PointerShape::Arrow,
         PointerShape::Move},
        {"front corner", TwoWindows(), 198, 148, false, PointerShape::Arrow, PointerShape::Resize},
        {"front corner edge", TwoWindows(), 196, 146, false, PointerShape::Arrow,
         PointerShape::Resize},
        {"front body", TwoWindows(), 180, 100, false, PointerShape::Move, PointerShape::Arrow},
        {"desktop keeps the shape", TwoWindows(), 300, 170, false, PointerShape::Outside,
         PointerShape::Outside},
        {"arrow only", TwoWindows(), 150, 16, true, PointerShape::Resize, PointerShape::Arrow},
        {"a missing depth", gap, 150, 16, false, PointerShape::Outside, PointerShape::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideShape(c.table, c.x, c.y, c.arrow_only, c.current), c.expected);
    }
}

// Holding the button on a target and leaving it shows shape 3 until the pointer returns or the
// button is released.
TEST(PointerRelease, TheOutsideShapeLastsWhileThePointerIsOffTheTarget) {
    struct Case {
        const char* name;
        const char* script;
        int x, y;
        int colour_at_corner; // the pixel (x+10, y): 8 for shape 3, 0 for the arrow
    } cases[] = {
        {"released outside", "down\nwait 2\nmove 250 150\nwait 4\nup\nwait 5\n", 250, 150, 0},
        {"back on the target",
         "down\nwait 2\nmove 250 150\nwait 4\nmove 45 45\nwait 4\nup\nwait 5\n", 45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerDesk desk;
        SetPointerPosition(desk.zul, 50, 50);
        desk.pc.machine->LoadScript(c.script);
        ReadInput(desk.zul);
        WaitReleaseOver(desk.zul, Rect{40, 40, 60, 60});
        PointerState& p = desk.zul.pointer;
        EXPECT_TRUE(p.ReleaseDone);
        EXPECT_FALSE(p.DragOutside);
        EXPECT_EQ(p.PointerX, c.x);
        PointerStep(desk.zul);
        EXPECT_EQ(p.Shape, PointerShape::Arrow);
        EXPECT_EQ(desk.zul.screen.Point(c.x + 10, c.y), c.colour_at_corner);
    }
}

TEST(PointerRelease, WhileOffTheTargetThePointerShowsShapeThree) {
    PointerDesk desk;
    SetPointerPosition(desk.zul, 50, 50);
    // Released only after the check below: the script's last poll powers the machine off.
    desk.pc.machine->LoadScript("down\nwait 2\nmove 250 150\nwait 4\n");
    ReadInput(desk.zul);
    EXPECT_THROW(WaitReleaseOver(desk.zul, Rect{40, 40, 60, 60}), PowerOff);
    EXPECT_EQ(desk.zul.screen.Point(260, 150), 8);
    EXPECT_EQ(desk.zul.screen.Point(263, 153), 12);
}

} // namespace
} // namespace korvex
