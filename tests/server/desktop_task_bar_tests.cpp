// The desktop's furniture on a headless screen: panels, the task bar and its buttons, the clock
// from the virtual clock, and the screen saver.
#include "server/desktop/clock.h"
#include "server/desktop/panel.h"
#include "server/desktop/task_bar.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::PixelsOf;
using test::TextPixels;

class Desktop : public ::testing::Test {
protected:
    test::ZulState state;
    Zul& zul = state.zul;

    // Gives the windows the depths 1 to n without gaps or duplicates, with 1 in front. Slots
    // before the front one move back by one and those after it keep their number: three titles
    // with front 2 get the depths 2, 1, 3. The front must be between 1 and the number of titles.
    void OpenWindows(const std::vector<std::string>& titles, int front) {
        zul.windows = WindowTable{};
        for (size_t k = 0; k < titles.size(); ++k) {
            const int slot = static_cast<int>(k) + 1;
            const int depth = slot == front ? 1 : (slot < front ? slot + 1 : slot);
            zul.windows.slots[k] = {10, 10, 100, 100, static_cast<int16_t>(depth), titles[k]};
        }
        zul.windows.OpenWindowCount = static_cast<int16_t>(titles.size());
    }
};

// The top and left edges share one colour, the bottom and right edges the other. The two corners
// where the colours meet are drawn in 7 in each style, while the outline styles leave the inside
// at the 5 it was cleared to.
TEST_F(Desktop, PanelsAreBevelledInFourStyles) {
    struct Case {
        PanelStyle style;
        int top_left, bottom_right, inside;
    };
    const Case cases[] = {{PanelStyle::Raised, 15, 8, 7},
                          {PanelStyle::Sunken, 8, 15, 7},
                          {PanelStyle::RaisedOutline, 15, 8, 5},
                          {PanelStyle::SunkenOutline, 8, 15, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        state.Clear(5);
        DrawPanel(zul.screen, 10, 10, 30, 20, c.style);
        // The top edge ends at x = 29 and the left edge at y = 19, one short of the mixed corners;
        // the bottom and right edges start one pixel after them.
        for (const auto& [x, y] : {std::pair{10, 10}, {29, 10}, {10, 19}}) {
            EXPECT_EQ(state.Pixel(x, y), c.top_left) << x << "," << y;
        }
        for (const auto& [x, y] : {std::pair{30, 20}, {11, 20}, {30, 11}}) {
            EXPECT_EQ(state.Pixel(x, y), c.bottom_right) << x << "," << y;
        }
        EXPECT_EQ(state.Pixel(30, 10), 7);
        EXPECT_EQ(state.Pixel(10, 20), 7);
        EXPECT_EQ(state.Pixel(11, 11), c.inside);
        EXPECT_EQ(state.Pixel(29, 19), c.inside);
        EXPECT_EQ(state.Pixel(31, 21), 5);
    }
}

TEST_F(Desktop, TheTaskBarHasTheStartButtonAndTheClockField) {
    state.Clear(3);
    DrawTaskBar(zul);
    EXPECT_EQ(state.Pixel(0, 181), 15);
    EXPECT_EQ(state.Pixel(318, 181), 15);
    EXPECT_EQ(state.Pixel(319, 199), 8);
    EXPECT_EQ(state.Pixel(319, 181), 7);
    EXPECT_EQ(state.Pixel(0, 180), 3);
    EXPECT_EQ(state.Pixel(100, 190), 7);
    // The start button raised, the clock field sunken.
    EXPECT_EQ(state.Pixel(3, 184), 15);
    EXPECT_EQ(state.Pixel(43, 196), 8);
    EXPECT_EQ(state.Pixel(279, 184), 8);
    EXPECT_EQ(state.Pixel(314, 196), 15);
    // "KORVEX" in light green over its dark green shadow one pixel right and below.
    const test::Video video = state.Snapshot();
    // The area lies one pixel inside the button's bevel, so edge pixels cannot get into the
    // comparison.
    const Rect button{4, 185, 42, 195};
    EXPECT_EQ(PixelsOf(video, button, 10), TextPixels("KORVEX", 6, 187, 10, button));
    // The light text covers part of its shadow, so the shadow is only checked for being there, not
    // pixel by pixel.
    EXPECT_FALSE(PixelsOf(video, button, 2).empty());
}

TEST(TaskButtons, ShareTheStripBetweenTheOpenWindows) {
    struct Case {
        int count, width;
    };
    // 229 / count, halves to the even neighbour (114.5 -> 114).
    const Case cases[] = {{1, 229}, {2, 114}, {3, 76}, {4, 57}, {5, 46}, {30, 8}, {0, 0}};
    // The widths are rounded rather than cut off: 229 / 5 = 45.8 gives 46 and 229 / 30 = 7.63
    // gives 8. A count of 0 must give 0 and not divide.
    for (const Case& c : cases) {
        EXPECT_EQ(TaskButtonWidth(c.count), c.width) << c.count;
    }
    // Buttons begin one width apart from x = 50 and end 5 short of that width, which leaves four
    // free columns. With two windows the first spans 50 to 50 + 114 - 5 = 159, and the second
    // starts at 164.
    const Rect first = TaskButtonRect(1, 2), second = TaskButtonRect(2, 2);
    EXPECT_EQ(std::tie(first.x1, first.y1, first.x2, first.y2), std::make_tuple(50, 184, 159, 196));
    EXPECT_EQ(std::tie(second.x1, second.y1, second.x2, second.y2),
              std::make_tuple(164, 184, 273, 196));
}

TEST_F(Desktop, TheFrontWindowsButtonIsSunken) {
    state.Clear(7);
    OpenWindows({"Programme", "Spiele", "Texte"}, 2);
    DrawTaskButtons(zul);
    // Width 76: buttons from 50, 126 and 202.
    EXPECT_EQ(state.Pixel(50, 184), 15);
    EXPECT_EQ(state.Pixel(126, 184), 8);
    EXPECT_EQ(state.Pixel(202, 184), 15);
    const test::Video video = state.Snapshot();
    // The title starts 2 right of and 3 below the button's corner: 126 + 2 = 128 and 184 + 3 =
    // 187.
    const Rect second{128, 185, 196, 195};
    EXPECT_EQ(PixelsOf(video, second, 4), TextPixels("Spiele", 128, 187, 4, second));
}

TEST_F(Desktop, TheStripIsClearedOnlyWhenTheCountChanged) {
    OpenWindows({"P", "Q"}, 1);
    zul.screen.FillBox(160, 183, 163, 197, 5); // between the two buttons
    // TaskButtonsDrawnFor holds the window count the strip was last drawn for. Equal to the
    // present 2, it leaves the mark between the buttons alone; set to 3, it makes the next call
    // clear the strip to 7 first.
    zul.desktop.TaskButtonsDrawnFor = 2;
    DrawTaskButtons(zul);
    EXPECT_EQ(state.Pixel(161, 190), 5);
    zul.desktop.TaskButtonsDrawnFor = 3;
    DrawTaskButtons(zul);
    EXPECT_EQ(state.Pixel(161, 190), 7);

    // With no window left the strip is cleared and no button drawn.
    zul.windows = WindowTable{};
    DrawTaskButtons(zul);
    // The strip is 276 - 49 + 1 = 228 columns by 197 - 183 + 1 = 15 rows. If all of them are 7, no
    // bevel or title is left.
    EXPECT_EQ(PixelsOf(state.Snapshot(), {49, 183, 276, 197}, 7).size(), 228u * 15u);
    EXPECT_EQ(zul.desktop.TaskButtonsDrawnFor, 0);
}

TEST_F(Desktop, ALongTitleStaysInsideItsButton) {
    state.Clear(7);
    OpenWindows({std::string(200, 'W'), std::string(200, 'M')}, 1);
    DrawTaskButtons(zul);
    const test::Video video = state.Snapshot();
    size_t in_buttons = 0;
    for (const int k : {1, 2}) {
        const Rect button = TaskButtonRect(k, 2);
        const size_t inside = PixelsOf(video, button, 4).size();
        // Guards against an empty pass: without any title drawn, the comparison of the two counts
        // below would hold as 0 = 0.
        EXPECT_GT(inside, 50u);
        in_buttons += inside;
    }
    // Counts the title colour over the whole bar. A total equal to that of the two buttons means
    // no letter spilled into the gap, the clock or the start button.
    EXPECT_EQ(PixelsOf(video, {0, 181, kScreenRight, kScreenBottom}, 4).size(), in_buttons);
    // The font belongs to zul and outlives this call, so a width limit set for the titles must not
    // remain on it.
    EXPECT_EQ(zul.font.TextWidthLimit, 0);
}

// The clock field's pixels of colour 1 after a step, and those of the text alone.
class Clock : public Desktop {
protected:
    // The inside of the clock panel, which runs from (279, 184) to (314, 196), without its bevel.
    static constexpr Rect kField{280, 185, 313, 195};
    std::vector<std::pair<int, int>> Field() const { return PixelsOf(state.Snapshot(), kField, 1); }
    static std::vector<std::pair<int, int>> Text(const std::string& hh_mm) {
        return TextPixels(hh_mm, 285, 187, 1, kField);
    }
    void SetUp() override {
        // The task bar gives the field its plain ground first, so that colour 1 in it comes from
        // the clock's digits.
        state.Clear(3);
        DrawTaskBar(zul);
    }
};

TEST_F(Clock, EachStepWritesTheTimeOverTheOldOne) {
    state.SetClock(9, 41, 30);
    ClockStep(zul);
    EXPECT_EQ(Field(), Text("09:41"));
    state.SetClock(9, 42, 1); // second 00 passed without a clock step
    ClockStep(zul);
    // The second time is written without clearing, so the expected picture is the union of both
    // texts. Shared pixels are added once and the result is sorted by row and column, the order in
    // which PixelsOf lists them.
    std::vector<std::pair<int, int>> both = Text("09:41");
    for (const auto& pixel : Text("09:42")) {
        if (std::find(both.begin(), both.end(), pixel) == both.end()) {
            both.push_back(pixel);
        }
    }
    std::sort(both.begin(), both.end(), [](auto a, auto b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    EXPECT_EQ(Field(), both);
}

TEST_F(Clock, TheFieldIsClearedOnceInSecondZero) {
    state.SetClock(9, 41, 59);
    ClockStep(zul);
    state.SetClock(9, 42, 0);
    ClockStep(zul);
    EXPECT_EQ(Field(), Text("09:42"));
    EXPECT_TRUE(zul.desktop.MinuteDrawn);
    // A second step within second 00 does not clear again.
    zul.screen.SetPoint(312, 193, 1);
    state.SetClock(9, 42, 0, 500);
    ClockStep(zul);
    EXPECT_EQ(state.Pixel(312, 193), 1);
    state.SetClock(9, 42, 1);
    ClockStep(zul);
    // The flag has to drop once second 0 is over, or the next minute would find it still set and
    // not clear the field.
    EXPECT_FALSE(zul.desktop.MinuteDrawn);
}

TEST_F(Clock, RedrawClockClearsTheFieldWithTheWholeScreenAsViewport) {
    // The field is smeared with the text colour and the time is in second 59, when ClockStep does
    // not clear. Only a clearing by RedrawClock itself can leave the bare digits, and it must undo
    // the small viewport to reach the field.
    zul.screen.FillBox(285, 187, 312, 193, 1);
    zul.screen.SetViewport(0, 0, 10, 10);
    state.SetClock(23, 59, 59);
    RedrawClock(zul);
    EXPECT_EQ(Field(), Text("23:59"));
}

TEST(ScreenSaver, TheDeadlineCountsFromTheArmingAcrossMidnight) {
    struct Case {
        double now, deadline, delay;
        bool due;
    };
    // Times are seconds since midnight, while a deadline may lie beyond 86400. A deadline of 86405
    // with a delay of 10 was armed at 86395: at 4 after midnight 9 seconds have passed, at 5 the
    // full 10. The last case is 90 seconds late on the same day and is still due.
    const Case cases[] = {{105, 110, 10, false}, {110, 110, 10, true}, {86399, 86405, 10, false},
                          {4, 86405, 10, false}, {5, 86405, 10, true}, {200, 110, 10, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaverDue(c.now, c.deadline, c.delay), c.due) << c.now << " " << c.deadline;
    }
}

class Saver : public Desktop {
protected:
    void SetUp() override {
        state.Clear(3);
        zul.screen.FillBox(100, 50, 200, 120, 14);
        // The batch file changes to the root before it writes, so its output is c/ran.txt, and the
        // current folder is no longer the server's when it ends.
        state.WriteFile("zul/saver.bat", "cd \\\r\necho an > ran.txt\r\n");
        zul.machine.Drives().ChangeFolder("C:\\ZUL").OrRaise();
        zul.settings.SaverDelay = 2;
        zul.settings.SaverCommand = "saver.bat";
    }
};

TEST_F(Saver, RunsOnceTheDelayHasPassedAndRequestsARebuild) {
    const test::Video before = state.Snapshot();
    state.SetClock(10, 0, 0);
    // The first step only arms the deadline: 10:00:00 is 36000 seconds, plus the delay of 2 gives
    // 36002. One millisecond before that nothing may run.
    ScreenSaverStep(zul);
    EXPECT_DOUBLE_EQ(zul.desktop.IdleDeadline, 36002.0);
    state.SetClock(10, 0, 1, 999);
    ScreenSaverStep(zul);
    EXPECT_FALSE(state.pc.folder.Exists("c/ran.txt"));
    state.SetClock(10, 0, 2);
    ScreenSaverStep(zul);
    EXPECT_TRUE(state.pc.folder.Exists("c/ran.txt"));
    EXPECT_TRUE(zul.boot.ReloadRequested);
    EXPECT_EQ(zul.desktop.IdleDeadline, 0);
    EXPECT_EQ(zul.machine.GetVideoMode(), VideoMode::Graphics);
    // The screen is back as it was, the clock drawn anew, the server's folder current again.
    test::Video after = state.Snapshot();
    // Only the rows 0 to 180 are compared, because the task bar area from row 181 down holds the
    // newly drawn clock.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 181 * kScreenWidth, after.begin()));
    EXPECT_EQ(zul.machine.Drives().CurrentPath(), "C:\\zul"); // spelt as on the host
}

// One idle pass a second: the clock step, then the saver step.
TEST_F(Saver, ADelayOfMinutesOutlastsTheClocksMinuteRedraw) {
    zul.settings.SaverDelay = 90;
    int ran_at = -1;
    // The loop passes 10:01:00, where the clock clears its field. That must not count as activity:
    // 36030 + 90 = 36120 stays the deadline. A value of -1 afterwards would mean that the command
    // never ran.
    for (int t = 30; t <= 150 && ran_at < 0; ++t) {
        state.SetClock(10, t / 60, t % 60);
        ClockStep(zul);
        ScreenSaverStep(zul);
        if (state.pc.folder.Exists("c/ran.txt")) {
            ran_at = t;
        }
    }
    EXPECT_EQ(ran_at, 120); // armed at 10:00:30, run at 10:02:00

    // A move of the pointer still clears the deadline.
    zul.boot.ReloadRequested = false;
    std::filesystem::remove(state.pc.folder / "c/ran.txt");
    state.SetClock(11, 0, 0);
    ScreenSaverStep(zul);
    state.SetClock(11, 1, 0);
    zul.pointer.PointerX = 50;
    ClockStep(zul);
    ScreenSaverStep(zul);
    // The deadline armed at 11:00:00 was 39690. The pointer's move at 11:01:00 discards it, and
    // the same pass arms a new one: 39660 + 90 = 39750.
    EXPECT_DOUBLE_EQ(zul.desktop.IdleDeadline, 39750.0);
}

TEST_F(Saver, WithoutACommandOrADelayNothingRuns) {
    zul.settings.SaverCommand.clear();
    state.SetClock(10, 0, 0);
    ScreenSaverStep(zul);
    state.SetClock(10, 0, 5);
    ScreenSaverStep(zul);
    // An expired deadline is cleared even when there is no command to run, but no rebuild is
    // requested. The following step, still at 10:00:05, arms again at 36005 + 2 = 36007.
    EXPECT_EQ(zul.desktop.IdleDeadline, 0); // re-armed at the next step
    EXPECT_FALSE(zul.boot.ReloadRequested);
    ScreenSaverStep(zul);
    EXPECT_DOUBLE_EQ(zul.desktop.IdleDeadline, 36007.0);

    zul.settings.SaverCommand = "saver.bat";
    // A delay of 0 turns the saver off instead of making it due at once: the deadline is never
    // armed, although a command is set.
    zul.settings.SaverDelay = 0;
    zul.desktop.IdleDeadline = 0;
    for (int s = 0; s < 3; ++s) {
        state.SetClock(11, 0, s * 30);
        ScreenSaverStep(zul);
    }
    EXPECT_EQ(zul.desktop.IdleDeadline, 0);
    EXPECT_FALSE(state.pc.folder.Exists("c/ran.txt"));
}

} // namespace
} // namespace korvex
