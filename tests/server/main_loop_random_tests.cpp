// Thousands of random clicks, drags and keys played through the main loop against a desktop of
// several windows: after every handled press the window table keeps its invariants, and without
// the right button no icon is lost or doubled, only moved.
#include "server/windows/window_table.h"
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

enum class Buttons { LeftOnly, Both };

// A random session: clicks, drags with a few steps, arrow keys and space, and with both buttons
// also right clicks and Enter. No press lands on the start button.
class RandomSession {
public:
    RandomSession(uint32_t seed, Buttons buttons) : m_random(seed), m_buttons(buttons) {}

    std::vector<std::string> Script(int events) {
        std::vector<std::string> script;
        for (int k = 0; k < events; ++k) {
            AddEvent(script);
        }
        return script;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // Anywhere on the screen but the start button.
    std::string PressPoint() {
        int x = Between(0, kScreenRight), y = Between(0, kScreenBottom);
        if (y > 182 && x <= 45) {
            x = Between(46, kScreenRight);
        }
        return std::to_string(x) + " " + std::to_string(y);
    }
    // On an icon cell of one of the windows where they start: drags there move icons.
    std::string IconPoint() {
        static const int kCorners[][2] = {{10, 10}, {90, 40}, {180, 5}, {5, 100}};
        const auto& corner = kCorners[Between(0, 3)];
        return std::to_string(corner[0] + 40 * Between(1, 3) - 15) + " " +
               std::to_string(corner[1] + 30 * Between(0, 2) + 30);
    }
    std::string AnyPoint() {
        return std::to_string(Between(0, kScreenRight)) + " " +
               std::to_string(Between(0, kScreenBottom));
    }

    void AddEvent(std::vector<std::string>& script) {
        static const char* const kArrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
        const bool right = m_buttons == Buttons::Both && Between(0, 29) == 0;
        switch (Between(0, 5)) {
        case 0:
        case 1:
            script.push_back("click " + PressPoint() + (right ? " right" : ""));
            break;
        case 2:
        case 3:
            script.push_back("move " + (Between(0, 1) == 0 ? PressPoint() : IconPoint()));
            script.push_back(right ? "down right" : "down");
            for (int step = Between(1, 4); step > 0; --step) {
                script.push_back("move " + AnyPoint());
                script.push_back("wait " + std::to_string(Between(0, 2)));
            }
            script.push_back("up");
            break;
        case 4:
            for (int step = Between(1, 3); step > 0; --step) {
                script.push_back(std::string("key ") + kArrows[Between(0, 3)]);
            }
            break;
        default:
            script.push_back("move " + PressPoint());
            script.push_back(right ? "key ENTER" : "key SPACE");
            break;
        }
    }

    std::mt19937 m_random;
    Buttons m_buttons;
};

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
    folder.Play(RandomSession(1994, Buttons::Both).Script(3000), [&] {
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
    folder.Play(RandomSession(7, Buttons::LeftOnly).Script(3000), [&] {
        ++passes;
        ASSERT_TRUE(test::WindowTableHolds(zul.windows)) << "after press " << passes;
        ASSERT_EQ(AllIcons(folder, zul.window_files), icons) << "after press " << passes;
        ASSERT_FALSE(testing::Test::HasFailure()) << "after press " << passes;
    });
    EXPECT_EQ(zul.windows.OpenWindowCount, 6);
    EXPECT_GT(passes, 1000);
}

} // namespace
} // namespace korvex
