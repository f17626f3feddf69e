// Thousands of random clicks, drags and keys played through the main loop against a desktop of
// several windows: after every handled press the window table keeps its invariants, and without
// the right button no icon is lost or doubled, only moved.
#include "server/windows/window_table.h"
#include "tests/server/random_session.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace korvex {
namespace {

// The invariants of the window table: the open windows in slots 1 to OpenWindowCount with the
// depths 1 to OpenWindowCount, each once; every other slot unused, all fields 0 and no title;
// every open window within the screen above the task bar and at least 20 wider and 19 taller
// than a point.
// Five windows with window files, one without. The icons open nothing that leaves the process:
// programs that do not exist (one of them in a folder of its own) and window scripts.
void SetDesktop(test::ZulFolder& folder) {
    folder.SetWindows({{10, 10, 150, 110, 1, "Eins"},
                       {90, 40, 260, 170, 2, "Zwei"},
                       {180, 5, 315, 100, 3, "Drei"},
                       {5, 100, 120, 178, 4, "Vier"},
                       {140, 120, 300, 178, 5, "Leer"},
                       {60, 60, 200, 150, 6, "Fremd"}});
    folder.SetWindowFiles({{"Eins", "eins.hrp"},
                           {"Zwei", "zwei.hrp"},
                           {"Drei", "drei.hrp"},
                           {"Vier", "vier.hrp"},
                           {"Leer", "leer.hrp"}});
    folder.SetIcons("eins.hrp", {{"A1", "a1.dat"},
                                 {"A2", "c:\\spiele\\a2.exe -x"},
                                 {"", ""},
                                 {"A4", "a4.zul"},
                                 {"A5", "A5.TXT"},
                                 {"A6", "a6.exe"}});
    folder.SetIcons("zwei.hrp", {{"B1", "b1.zul"}, {"B2", "b2.com"}, {"B3", "c:\\b3.exe"}});
    folder.SetIcons(
        "drei.hrp",
        {{"", ""}, {"C2", "c2.dat"}, {"C3", "c3.dat"}, {"", ""}, {"C5", "c:\\spiele\\c5.zul"}});
    folder.SetIcons(
        "vier.hrp",
        {{"D1", "d1.exe"}, {"D2", "d2.exe"}, {"D3", "d3.exe"}, {"D4", "d4.exe"}, {"D5", "d5.exe"}});
    folder.SetIcons("leer.hrp", {});
    folder.folder.Write("c/spiele/liesmich.dat", "");
}

// Every record with a label or a file, of every window file the window-file table names.
std::vector<std::pair<std::string, std::string>> AllIcons(const test::ZulFolder& folder,
                                                          const WindowFileTable& table) {
    std::vector<std::pair<std::string, std::string>> icons;
    for (const WindowFileEntry& entry : table.entries) {
        if (entry.WindowFile.empty()) {
            continue;
        }
        for (const IconRecord& record : folder.IconsOnDisk(entry.WindowFile)) {
            if (!record.Empty()) {
                icons.emplace_back(record.Label, record.File);
            }
        }
    }
    std::sort(icons.begin(), icons.end());
    return icons;
}

TEST(MainLoopRandom, WindowTableKeepsItsInvariantsWithBothButtons) {
    test::ZulFolder folder;
    SetDesktop(folder);
    Zul& zul = folder.Boot();
    int passes = 0;
    folder.Play(test::RandomSession(1994, test::Buttons::Both).Script(3000), [&] {
        ++passes;
        ASSERT_TRUE(test::WindowTableHolds(zul.windows)) << "after press " << passes;
        ASSERT_FALSE(testing::Test::HasFailure()) << "after press " << passes;
        ASSERT_EQ(folder.Pc().GetVideoMode(), VideoMode::Graphics);
    });
    EXPECT_TRUE(test::WindowTableHolds(zul.windows));
    EXPECT_GT(passes, 1000);
}

TEST(MainLoopRandom, IconsAreMovedButNeverLostOrDoubled) {
    test::ZulFolder folder;
    SetDesktop(folder);
    Zul& zul = folder.Boot();
    const auto icons = AllIcons(folder, zul.window_files);
    int passes = 0;
    folder.Play(test::RandomSession(7, test::Buttons::LeftOnly).Script(3000), [&] {
        ++passes;
        ASSERT_TRUE(test::WindowTableHolds(zul.windows)) << "after press " << passes;
        ASSERT_EQ(AllIcons(folder, zul.window_files), icons) << "after press " << passes;
        ASSERT_FALSE(testing::Test::HasFailure()) << "after press " << passes;
    });
    EXPECT_EQ(zul.windows.OpenWindowCount, 6);
    EXPECT_GT(passes, 1000);
}

// Every icon of the first list is still in the second (which may hold more).
bool NoIconLost(std::vector<std::pair<std::string, std::string>> before,
                const std::vector<std::pair<std::string, std::string>>& after) {
    return std::includes(after.begin(), after.end(), before.begin(), before.end());
}

// The start menu, Esc and typing among the clicks and drags: the menus run their own loops over
// the desktop and the menu setup writes the window files, and still the table keeps its
// invariants and every icon stays.
void PlayWithMenus(int events, uint32_t seed) {
    test::ZulFolder folder;
    SetDesktop(folder);
    Zul& zul = folder.Boot();
    const auto icons = AllIcons(folder, zul.window_files);
    int passes = 0;
    folder.Play(
        test::RandomSession(seed, test::Buttons::LeftOnly, test::Menus::Included).Script(events),
        [&] {
            ++passes;
            ASSERT_TRUE(test::WindowTableHolds(zul.windows)) << "after press " << passes;
            ASSERT_TRUE(NoIconLost(icons, AllIcons(folder, zul.window_files)))
                << "after press " << passes;
            ASSERT_FALSE(testing::Test::HasFailure()) << "after press " << passes;
        });
    EXPECT_TRUE(test::WindowTableHolds(zul.windows));
    EXPECT_GT(passes, events / 4);
}

TEST(MainLoopRandom, MenusEscAndTypingKeepTheTableAndEveryIcon) {
    PlayWithMenus(2000, 31);
}

// The soak: 20,000 events of the same kind. Not part of the suite (it takes a while); run it with
//   korvex_tests --gtest_also_run_disabled_tests --gtest_filter='*Soak*'
TEST(MainLoopRandom, DISABLED_Soak) {
    PlayWithMenus(20000, 1993);
}

} // namespace
} // namespace korvex
