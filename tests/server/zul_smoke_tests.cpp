// Smoke runs of the whole server over the working-folder fixture.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(ZulBoot, BootsToTheDesktopAndShowsTheLog) {
    test::ZulFolder zul;
    zul.SetWindows({{20, 20, 150, 120, 1, "Programme"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}});
    zul.SetIcons("prog.hrp", {{"Muno", "c:\\games\\muno.zul"}, {"Liesmich", "readme.txt"}});
    EXPECT_EQ(zul.Run({"wait 100", "shot desk"}), 124) << zul.folder.Read("stderr");
    ASSERT_NE(zul.Console(), nullptr);
    EXPECT_EQ(zul.Console()->video_mode, 0x13);
    EXPECT_EQ(zul.Pixel(1, 1), 3);
}

} // namespace
} // namespace korvex
