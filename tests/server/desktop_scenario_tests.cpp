// The server run headless in its folder: the desktop, the task bar, the clock from the virtual
// clock, the windows of desktop.dat with their icons, the error screen for an empty window file,
// and the screen saver.
#include "common/screen.h"
#include "tests/server/zul_folder.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::PixelsOf;
using test::TextPixels;

test::Video ScreenOf(test::ZulFolder& zul) {
    test::Video video;
    std::copy(std::begin(zul.Console()->video), std::end(zul.Console()->video), video.begin());
    return video;
}

// Two windows: "Programme" behind at (10,10)-(150,120), "Spiele" in front at (100,50)-(300,170),
// four icons each. The pointer is parked on the desktop before the shot.
void TwoWindows(const test::ZulFolder& zul) {
    zul.SetWindows({{10, 10, 150, 120, 2, "Programme"}, {100, 50, 300, 170, 1, "Spiele"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}, {"Spiele", "spiele.hrp"}});
    zul.SetIcons("prog.hrp", {{"Liesmich", "readme.txt"},
                              {"Basicprogramm", "x.bas"},
                              {"Muno", "c:\\games\\muno.zul"},
                              {"Ein sehr langer Name", "GAME.EXE"}});
    zul.SetIcons("spiele.hrp",
                 {{"Mazo", "mazo.exe"}, {"Text", "a.txt"}, {"Dos", "dos"}, {"Quelle", "q.bas"}});
}

const std::vector<std::string> kParkAndShoot = {"move 2 150", "wait 20", "shot desk"};

TEST(DesktopScenario, WindowsFromDesktopDatOverTheDesktopAndTaskBar) {
    test::ZulFolder zul;
    TwoWindows(zul);
    ASSERT_EQ(zul.Run(kParkAndShoot, {{"KORVEX_CLOCK", "10:15:30"}}), 124)
        << zul.folder.Read("stderr");
    ASSERT_EQ(zul.Console()->video_mode, 0x13);
    const test::Video screen = ScreenOf(zul);
    EXPECT_EQ(zul.Pixel(1, 1), 3);
    EXPECT_EQ(zul.Pixel(315, 175), 3);
    // The task bar, the start button's shadowed name, the clock of the virtual clock.
    EXPECT_EQ(zul.Pixel(0, 181), 15);
    EXPECT_EQ(zul.Pixel(319, 199), 8);
    const Rect start{4, 185, 42, 195}, clock{280, 185, 313, 195};
    EXPECT_EQ(PixelsOf(screen, start, 10), TextPixels("KORVEX", 6, 187, 10, start));
    EXPECT_EQ(PixelsOf(screen, clock, 1), TextPixels("10:15", 285, 187, 1, clock));
    // One button per window, the front one's sunken.
    EXPECT_EQ(zul.Pixel(50, 184), 15);
    EXPECT_EQ(zul.Pixel(164, 184), 8);
    const Rect button{166, 185, 272, 195};
    EXPECT_EQ(PixelsOf(screen, button, 4), TextPixels("Spiele", 166, 187, 4, button));
    // Back to front: the front title bar over the back body, the back title bar inactive.
    EXPECT_EQ(zul.Pixel(140, 56), 1);
    EXPECT_EQ(zul.Pixel(100, 16), 0);
    const Rect front_bar{103, 53, 295, 62};
    EXPECT_EQ(PixelsOf(screen, front_bar, 11), TextPixels("Spiele", 105, 55, 11, front_bar));
    // Icons from the window files: the front's program icon at (115, 70) with its label across
    // it, the back's text card at (25, 30).
    EXPECT_EQ(zul.Pixel(115, 70), 0);
    EXPECT_EQ(zul.Pixel(118, 70), 7);
    const Rect cell{103, 66, 142, 95};
    EXPECT_EQ(PixelsOf(screen, cell, 12), TextPixels("Mazo", 105, 77, 12, cell));
    EXPECT_EQ(zul.Pixel(44, 46), 3);
    EXPECT_EQ(zul.Pixel(45, 47), 14);
}

TEST(DesktopScenario, TheClockFieldIsClearedAtEachNewMinute) {
    struct Case {
        std::string start, shown;
    };
    const Case cases[] = {{"09:41:59", "09:42"}, {"23:59:59", "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        test::ZulFolder zul;
        ASSERT_EQ(zul.Run({"move 2 150", "wait 1500", "shot clock"}, {{"KORVEX_CLOCK", c.start}}),
                  124);
        const Rect clock{280, 185, 313, 195};
        EXPECT_EQ(PixelsOf(ScreenOf(zul), clock, 1), TextPixels(c.shown, 285, 187, 1, clock));
    }
}

TEST(DesktopScenario, AnEmptyWindowFileBringsUpTheErrorScreenWith62) {
    test::ZulFolder zul;
    zul.SetWindows({{10, 10, 150, 120, 1, "Programme"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}});
    zul.Write("prog.hrp", "");
    ASSERT_EQ(zul.Run(kParkAndShoot), 124) << zul.folder.Read("stderr");
    ASSERT_EQ(zul.Console()->video_mode, 0x13);
    const test::Video screen = ScreenOf(zul);
    const Rect number{130, 99, 215, 106}, heading{130, 71, 215, 78};
    EXPECT_EQ(PixelsOf(screen, number, 8), TextPixels("Fehler NR:62", 134, 100, 8, number));
    EXPECT_EQ(PixelsOf(screen, heading, 4), TextPixels("ACHTUNG !", 138, 72, 4, heading));
}

TEST(DesktopScenario, TheScreenSaverRunsItsCommandAndTheDesktopIsRebuilt) {
    test::ZulFolder zul;
    TwoWindows(zul);
    zul.Write("pfad.dat", "\"C:\\ZUL\",\"2\",\"echo an> saver.txt\",1\r\n1,0,14,3,11,12,4\r\n");
    ASSERT_EQ(zul.Run({"move 2 150", "wait 3000", "shot desk"}), 124) << zul.folder.Read("stderr");
    EXPECT_EQ(zul.Read("saver.txt"), "an\r\n");
    ASSERT_EQ(zul.Console()->video_mode, 0x13);
    EXPECT_EQ(zul.Pixel(1, 1), 3);
    EXPECT_EQ(zul.Pixel(140, 56), 1);
    EXPECT_EQ(zul.Pixel(115, 70), 0);
}

} // namespace
} // namespace korvex
