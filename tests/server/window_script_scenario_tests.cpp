// Window scripts in whole sessions of zul.exe: how a script's clicks meet the desktop around it.

#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

// The click that ends a script's last pause is still held when the script's window closes; the
// desktop waits for its release, so it does not open the icon that now lies under the pointer.
TEST(WindowScriptScenario, TheLastClickOfAScriptDoesNotReachTheDesktopUnderIt) {
    test::ZulFolder zul;
    std::filesystem::copy_file(KORVEX_TAIL_REPORT, zul.folder / "c/zul/demo.exe");
    zul.Write("interpre.dat", "\"demo\",\"demo.exe\"\r\n");
    zul.Write("eins.zul", "pos1x 116\r\npos1y 40\r\npos2x 204\r\npos2y 140\r\nopen Eins\r\n"
                          "pause\r\n");
    zul.Write("zwei.zul", "demo opened\r\n");
    // Unter's icon (125, 70)-(145, 90) lies under the script window's inside.
    zul.SetWindows({{10, 10, 100, 90, 1, "Spiele"}, {110, 50, 210, 120, 2, "Unter"}});
    zul.SetWindowFiles({{"Spiele", "spiele.hrp"}, {"Unter", "unter.hrp"}});
    zul.SetIcons("spiele.hrp", {{"Eins", "eins.zul"}});
    zul.SetIcons("unter.hrp", {{"Zwei", "zwei.zul"}});
    const int status = zul.Run({"wait 5", "click 35 40", "wait 5", "move 130 75", "down", "wait 10",
                                "up", "wait 10", "shot after"});
    ASSERT_EQ(status, 124) << zul.folder.Read("stderr");
    EXPECT_EQ(zul.Read("cursor.dat"), "130,75\r\n");
    EXPECT_FALSE(zul.Exists("report.txt"));
    EXPECT_EQ(zul.ShotPixel("after", 150, 130), 3); // the script's window is gone

    // A click of its own opens the icon, as always.
    test::ZulFolder again;
    std::filesystem::copy_file(KORVEX_TAIL_REPORT, again.folder / "c/zul/demo.exe");
    again.Write("interpre.dat", "\"demo\",\"demo.exe\"\r\n");
    again.Write("zwei.zul", "demo opened\r\n");
    again.SetWindows({{110, 50, 210, 120, 1, "Unter"}});
    again.SetWindowFiles({{"Unter", "unter.hrp"}});
    again.SetIcons("unter.hrp", {{"Zwei", "zwei.zul"}});
    ASSERT_EQ(again.Run({"wait 5", "click 130 75", "wait 10"}), 124);
    EXPECT_TRUE(again.Exists("report.txt"));
}

} // namespace
} // namespace korvex
