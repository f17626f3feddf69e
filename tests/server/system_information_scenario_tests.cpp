// The system information window played through the whole server: what it shows, how it closes,
// its nesting, and the screen put back pixel for pixel.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::ShotPixel;
using test::TextColours;

// The pointer back where it was at boot, so that shots before and after compare whole.
const std::vector<std::string> kPointerHome = {"move 160 100", "wait 20"};

std::vector<std::string> Script(std::vector<std::string> before,
                                const std::vector<std::string>& after) {
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

TEST(SystemInformation, ShowsTheBarAndPutsTheScreenBackExactly) {
    test::ZulFolder zul;
    zul.SetWindows({{20, 20, 150, 120, 1, "A"}, {100, 60, 300, 170, 2, "B"}});
    std::vector<std::string> script = {"wait 50", "shot before", "key ESC", "wait 30", "shot open",
                                       // A left click outside "OK" and a right one on it do
                                       // nothing.
                                       "click 100 70", "click 160 117 right", "wait 10"};
    script = Script(script, kPointerHome);
    script = Script(script, {"shot still", "click 160 117", "wait 30"});
    script = Script(script, kPointerHome);
    script.push_back("shot after");
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");

    const std::vector<uint8_t> open = zul.Shot("open");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(TextColours(open, "Sysinfo", 140, 62), std::set<int>{4});
    EXPECT_EQ(TextColours(open, "OK", 154, 114), std::set<int>{14});
    // Two windows: the bar ends at x = 112 and the text reads 7%.
    EXPECT_EQ(ShotPixel(open, 106, 82), 1);
    EXPECT_EQ(ShotPixel(open, 112, 88), 1);
    EXPECT_EQ(ShotPixel(open, 113, 85), 7);
    EXPECT_EQ(TextColours(open, "7%", 152, 84), std::set<int>{10});
    EXPECT_EQ(ShotPixel(open, 96, 56), 15);
    EXPECT_EQ(ShotPixel(open, 222, 142), 8);

    const std::vector<uint8_t> before = zul.Shot("before");
    EXPECT_NE(open, before);
    EXPECT_EQ(zul.Shot("still"), open);
    EXPECT_EQ(zul.Shot("after"), before);
}

TEST(SystemInformation, BarForNoWindowAndThirtyWindows) {
    struct Case {
        int windows;
        int bar_end;
        std::string text;
    };
    const Case cases[] = {{0, 106, "0%"}, {30, 212, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        test::ZulFolder zul;
        std::vector<test::ZulWindow> windows;
        for (int i = 1; i <= c.windows; ++i) {
            windows.push_back({0, 0, 40, 40, i, "W" + std::to_string(i)});
        }
        zul.SetWindows(windows);
        EXPECT_EQ(zul.Run({"wait 50", "key ESC", "wait 30", "shot open"}), 124);
        const std::vector<uint8_t> open = zul.Shot("open");
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(ShotPixel(open, c.bar_end, 82), 1);
        EXPECT_EQ(ShotPixel(open, c.bar_end + 1, 82), 7);
        EXPECT_EQ(TextColours(open, c.text, 152, 84), std::set<int>{10});
    }
}

TEST(SystemInformation, EscOpensNestedWindowsEachPuttingItsOwnBack) {
    test::ZulFolder zul;
    std::vector<std::string> script = {"wait 50", "shot before", "key ESC", "wait 30", "shot one",
                                       "key ESC", "wait 30", "shot two",
                                       // The space bar on "OK" closes the inner window.
                                       "move 160 117", "wait 5", "key SPACE", "wait 30"};
    script = Script(script, kPointerHome);
    script = Script(script, {"shot back_to_one", "click 160 117", "wait 30"});
    script = Script(script, kPointerHome);
    script.push_back("shot after");
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");
    ASSERT_FALSE(zul.Shot("one").empty());
    EXPECT_EQ(zul.Shot("two"), zul.Shot("one"));
    EXPECT_EQ(zul.Shot("back_to_one"), zul.Shot("one"));
    EXPECT_EQ(zul.Shot("after"), zul.Shot("before"));
}

TEST(SystemInformation, NestingStopsAtEightWindows) {
    test::ZulFolder zul;
    std::vector<std::string> script = {"wait 50", "shot before"};
    // Each pass of the window reads a key twice: in the input step, where Esc opens a further
    // window, and right after it, where any key closes the window. A window that opens starts
    // its passes afresh; an Esc that opens none does not, so the waits after the eighth Esc are
    // one poll shorter to hand each Esc to the input step again.
    for (int i = 0; i < 8; ++i) {
        script = Script(script, {"key ESC", "wait 30"});
    }
    for (int i = 0; i < 3; ++i) {
        script = Script(script, {"key ESC", "wait 29"});
    }
    // Seven clicks on "OK" leave the eighth window; the eighth click closes the last one.
    for (int i = 0; i < 7; ++i) {
        script = Script(script, {"click 160 117", "wait 30"});
    }
    script = Script(script, {"move 160 100", "wait 20", "shot seventh"});
    script = Script(script, {"click 160 117", "wait 30"});
    script = Script(script, kPointerHome);
    script.push_back("shot after");
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");
    ASSERT_FALSE(zul.Shot("seventh").empty());
    EXPECT_EQ(TextColours(zul.Shot("seventh"), "Sysinfo", 140, 62), std::set<int>{4});
    EXPECT_EQ(zul.Shot("after"), zul.Shot("before"));
}

TEST(SystemInformation, OpensOverTheStartMenuAndReturnsToIt) {
    test::ZulFolder zul;
    std::vector<std::string> script = {
        "wait 50", "click 20 190",  "move 70 160", "wait 20",     "shot menu", "key ESC",
        "wait 30", "click 160 117", "wait 30",     "move 70 160", "wait 20",   "shot menu_again"};
    EXPECT_EQ(zul.Run(script), 124) << zul.folder.Read("stderr");
    ASSERT_FALSE(zul.Shot("menu").empty());
    EXPECT_EQ(zul.Shot("menu_again"), zul.Shot("menu"));
    EXPECT_EQ(TextColours(zul.Shot("menu_again"), "Menu-Setup", 10, 158), std::set<int>{9});
}

} // namespace
} // namespace korvex
