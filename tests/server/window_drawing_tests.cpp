// Window frames, titles in their clipping viewport, the stack drawn back to front, and the
// operations that draw as they change the table.
#include "server/windows/window_drawing.h"
#include "server/windows/window_files.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::PixelsOf;
using test::TextPixels;

// Each test draws into an in-memory screen that SetUp has filled with colour 3, so a pixel still
// reading 3 was not drawn on. Tests that need open windows put them into the table with Windows,
// call the drawing function and then read the result back, as single pixels through state.Pixel or
// as a whole through state.Snapshot. The state and its zul are shared within a test, so a test
// that draws several scenes has to clear the screen between them itself.
class WindowDrawing : public ::testing::Test {
protected:
    test::ZulState state;
    // Refers into state, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    Zul& zul = state.zul;

    void SetUp() override { state.Clear(3); }
    // Replaces the whole table and draws nothing. The depths are taken as given, so the caller has
    // to number them from 1 without gaps.
    void Windows(const std::vector<WindowSlot>& slots) {
        zul.windows = WindowTable{};
        for (size_t k = 0; k < slots.size(); ++k) {
            zul.windows.slots[k] = slots[k];
        }
        zul.windows.OpenWindowCount = static_cast<int16_t>(slots.size());
    }
};

TEST_F(WindowDrawing, TheFrameHasItsEdgesTitleBarAndBody) {
    struct Point {
        int x, y, colour;
    };
    // Frame (10, 20)-(110, 100); the title colour is 1 in front (depth 1), 0 behind.
    const std::vector<Point> points = {
        {10, 20, 15}, {109, 20, 15}, {10, 99, 15}, {110, 21, 8},  {110, 100, 8}, {11, 100, 8},
        {110, 20, 7}, {10, 100, 7},  {11, 21, 7},  {109, 99, 7},  {12, 22, 7},   {12, 33, 7},
        {12, 34, 7},  {108, 98, 7},  {13, 23, 8},  {107, 23, 15}, {13, 32, 15},  {107, 32, 15},
        {13, 35, 8},  {107, 35, 8},  {13, 97, 8},  {107, 97, 15}, {60, 60, 14},  {60, 34, 7},
        {9, 19, 3},   {111, 101, 3},
    };
    // The second pass draws over the first at the same place. Every listed point keeps its colour,
    // and only the title bar has to change from 1 to 0.
    for (const int depth : {1, 2}) {
        SCOPED_TRACE(depth);
        DrawWindowFrame(zul, 10, 20, 110, 100, depth);
        for (const Point& p : points) {
            EXPECT_EQ(state.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
        }
        EXPECT_EQ(state.Pixel(50, 27), depth == 1 ? 1 : 0);
    }
}

TEST_F(WindowDrawing, ATitleIsClippedToItsBar) {
    const Rect frame{10, 20, 80, 100};
    DrawWindowFrame(zul, frame.x1, frame.y1, frame.x2, frame.y2, 1);
    DrawWindowTitle(zul, frame, std::string(100, 'W'));
    const test::Video video = state.Snapshot();
    // The bar follows from the frame: 10 + 3, 20 + 3, 80 - 5 and 20 + 12. The text starts at (15,
    // 25), five pixels in from the frame's corner.
    const Rect bar{13, 23, 75, 32};
    // The whole screen is searched for the title's colour, so a single pixel spilling out of the
    // bar makes the sets differ.
    EXPECT_EQ(PixelsOf(video, {0, 0, kScreenRight, kScreenBottom}, 11),
              TextPixels(std::string(100, 'W'), 15, 25, 11, bar));
    // A viewport left at the title bar would clip whatever is drawn next.
    const Rect view = zul.screen.Viewport();
    EXPECT_EQ(std::make_tuple(view.x1, view.y1, view.x2, view.y2),
              std::make_tuple(0, 0, kScreenRight, kScreenBottom));
}

TEST_F(WindowDrawing, AllWindowsAreDrawnBackToFront) {
    // The front window's title bar lies over the body of the one behind it, whichever slot
    // either holds.
    const WindowSlot back{10, 10, 150, 120, 2, "Hinten"}, front{100, 50, 300, 170, 1, "Vorn"};
    for (const auto& order : {std::vector{back, front}, std::vector{front, back}}) {
        // Without this the second order would be checked against pixels left by the first.
        state.Clear(3);
        Windows(order);
        DrawAllWindows(zul);
        EXPECT_EQ(state.Pixel(140, 56), 1);   // the front title bar over the back body
        EXPECT_EQ(state.Pixel(140, 100), 14); // the front body
        EXPECT_EQ(state.Pixel(100, 16), 0);   // the back title bar
        EXPECT_EQ(state.Pixel(5, 5), 3);
        const Rect front_bar{103, 53, 295, 62};
        EXPECT_EQ(PixelsOf(state.Snapshot(), front_bar, 11),
                  TextPixels("Vorn", 105, 55, 11, front_bar));
    }
}

TEST_F(WindowDrawing, OpenWindowDrawsInFrontAndAThirtyFirstDoesNothing) {
    Windows({{10, 10, 150, 120, 1, "Alt"}});
    OpenWindow(zul, "Neu", {50, 50, 200, 150});
    EXPECT_EQ(state.Pixel(100, 56), 1);
    EXPECT_EQ(state.Pixel(100, 16), 3); // the old window is not drawn: the caller redraws
    EXPECT_EQ(zul.windows.OpenWindowCount, 2);
    // Windows are numbered by slot from 1: the new one took the second slot.
    EXPECT_EQ(FrontWindow(zul.windows), 2);
    EXPECT_TRUE(test::WindowTableHolds(zul.windows));

    std::vector<WindowSlot> thirty;
    for (int k = 1; k <= 30; ++k) {
        thirty.push_back({10, 10, 150, 120, static_cast<int16_t>(k), "W" + std::to_string(k)});
    }
    Windows(thirty);
    state.Clear(3);
    const test::Video before = state.Snapshot();
    OpenWindow(zul, "Zuviel", {50, 50, 200, 150});
    EXPECT_TRUE(state.Snapshot() == before);
    EXPECT_FALSE(TitleExists(zul.windows, "Zuviel"));
}

TEST_F(WindowDrawing, CloseWindowShowsTheDesktopWhereItWas) {
    Windows({{10, 10, 150, 120, 2, "Hinten"}, {100, 50, 300, 170, 1, "Vorn"}});
    DrawAllWindows(zul);
    // 2 is the slot number, not the depth: it closes "Vorn", which has depth 1, and "Hinten" moves
    // up from depth 2 to 1.
    CloseWindow(zul, 2);
    EXPECT_EQ(state.Pixel(250, 150), 3);
    EXPECT_EQ(state.Pixel(140, 56), 14); // the back body shows again
    EXPECT_EQ(state.Pixel(100, 16), 1);  // now in front
    EXPECT_TRUE(test::WindowTableHolds(zul.windows));

    CloseWindow(zul, 1);
    EXPECT_EQ(zul.windows.OpenWindowCount, 0);
    // Rows 0 to 180 are 181 rows of 320 pixels; the task bar below them is left out.
    EXPECT_EQ(PixelsOf(state.Snapshot(), {0, 0, kScreenRight, 180}, 3).size(), 320u * 181u);
}

TEST_F(WindowDrawing, CornerMarksAreSevenPixelsAlongEachEdge) {
    DrawCornerMarks(zul.screen, 20, 30, 120, 90);
    const auto marks = PixelsOf(state.Snapshot(), {0, 0, kScreenRight, kScreenBottom}, 12);
    // Each corner has two arms of seven pixels that share the corner pixel: 7 + 7 - 1 = 13.
    EXPECT_EQ(marks.size(), 4u * 13u);
    // The far ends of the eight arms, such as 20 + 6 = 26 and 120 - 6 = 114.
    for (const auto& [x, y] : {std::pair{26, 30},
                               {20, 36},
                               {114, 90},
                               {120, 84},
                               {26, 90},
                               {20, 84},
                               {114, 30},
                               {120, 36}}) {
        EXPECT_EQ(state.Pixel(x, y), 12) << x << "," << y;
    }
    EXPECT_EQ(state.Pixel(27, 30), 3);
    EXPECT_EQ(state.Pixel(20, 37), 3);
}

TEST_F(WindowDrawing, SaveWindowTableWritesDesktopDatWhole) {
    Windows({{10, 10, 150, 120, 1, "Programme"}});
    // An older file is there first, so that appending to it or keeping it would fail the check of
    // the first lines.
    state.WriteFile("desktop.dat", "alt\r\n");
    SaveWindowTable(zul);
    const std::string text = state.ReadFile("desktop.dat");
    EXPECT_TRUE(text.starts_with("10,10,150,120,1,\"Programme\"\r\n0,0,0,0,0,\"\"\r\n"));
    // One line for each of the 30 slots, the 29 empty ones included.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    // Nothing is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(state.pc.folder / "c")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

} // namespace
} // namespace korvex
