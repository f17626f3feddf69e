// Thousands of random clicks, drags and keys played through the main loop against a desktop of
// several windows: after every handled press the window table keeps its invariants, and without
// the right button no icon is lost or doubled, only moved. On a desktop as the installer leaves
// it, the session also opens the window scripts of MUNO, MAZO and WANDR from their icons and
// clicks inside their windows, the applications themselves running.
#include "server/desktop/icons.h"
#include "server/desktop/task_bar.h"
#include "server/windows/window_table.h"
#include "tests/server/random_session.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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

// The desktop as the installer leaves it, with its four windows open side by side: the games'
// window (MUNO and MAZO), the accessories' (WANDR), WANDR's own and the documents'. The programs,
// their window scripts and the interpreter table are the medium's.
void SetInstalledDesktop(test::ZulFolder& folder) {
    folder.SetWindows({{5, 5, 135, 75, 1, "spiele"},
                       {5, 95, 135, 165, 2, "zubehoer"},
                       {185, 5, 315, 75, 3, "wandrer"},
                       {185, 95, 315, 170, 4, "dokumente"}});
    folder.SetWindowFiles({{"spiele", "spiele.hrp"},
                           {"zubehoer", "zubehoer.hrp"},
                           {"wandrer", "wandrer.hrp"},
                           {"dokumente", "dokument.hrp"}},
                          20);
    folder.SetIcons("spiele.hrp", {{"muno", "muno.zul"}, {"mazo", "mazo.zul"}});
    folder.SetIcons("zubehoer.hrp", {{"wandrer", "wandr.zul"}});
    folder.SetIcons("wandrer.hrp", {});
    folder.SetIcons(
        "dokument.hrp",
        {{"liesmich", "liesmich.txt"}, {"hallo", "hallo.bas"}, {"zahlen", "zahlen.bas"}});
    for (const char* name :
         {"muno.exe", "mazo.exe", "wandr.exe", "muno.zul", "mazo.zul", "wandr.zul", "interpre.dat",
          "liesmich.txt", "hallo.bas", "zahlen.bas"}) {
        std::filesystem::copy_file(test::DistProgram(name), folder.folder / "c/zul" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The icons of the window scripts where the booted desktop draws them, with the inside of the
// window each script opens (its pos1x ... pos2y).
test::SessionScripts InstalledScripts(test::ZulFolder& folder, Zul& zul) {
    struct Opens {
        int slot;
        const char* file;
        Rect frame;
    } const opens[] = {{1, "mazo.zul", {10, 10, 122, 142}},
                       {1, "muno.zul", {116, 40, 204, 140}},
                       {2, "wandr.zul", {40, 20, 250, 170}}};
    test::SessionScripts scripts;
    for (const Opens& o : opens) {
        const WindowSlot& window = zul.windows.Slot(o.slot);
        const int e = FindWindowFile(zul.window_files, window.Title);
        const std::vector<IconRecord> records =
            folder.IconsOnDisk(zul.window_files.Entry(e).WindowFile);
        const Rect button = TaskButtonRect(o.slot, zul.windows.OpenWindowCount);
        for (const PlacedIcon& icon : LayOutIcons(window, records)) {
            if (records[static_cast<size_t>(icon.record - 1)].File == o.file) {
                const Rect inside{o.frame.x1 + 4, o.frame.y1 + 16, o.frame.x2 - 4, o.frame.y2 - 4};
                scripts.icons.push_back({(button.x1 + button.x2) / 2, (button.y1 + button.y2) / 2,
                                         icon.x + 10, icon.y + 10, inside});
            }
        }
    }
    for (int slot = 1; slot <= zul.windows.OpenWindowCount; ++slot) {
        const WindowSlot& w = zul.windows.Slot(slot);
        if (slot <= 2) {
            scripts.still_windows.push_back(w.Frame());
        } else {
            scripts.icon_windows.emplace_back(w.X1, w.Y1);
        }
    }
    return scripts;
}

// The most memory this process has held so far, in kilobytes (VmHWM).
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// The editor and BASIC of the documents' icons: a host program that ends at once.
class QuickHostPrograms {
public:
    QuickHostPrograms() {
        for (const char* name : {"KORVEX_EDITOR", "KORVEX_BASIC"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, "true", 1);
        }
    }
    ~QuickHostPrograms() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    QuickHostPrograms(const QuickHostPrograms&) = delete;
    QuickHostPrograms& operator=(const QuickHostPrograms&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// `events` random events on the installed desktop, window scripts among them: after every
// handled press the table keeps its invariants and every icon stays; the applications ran.
// Prints the events, the passes and the peak memory after the first tenth of the events and at
// the end.
void PlayInstalledDesktop(int events, uint32_t seed) {
    const QuickHostPrograms quick;
    test::ZulFolder folder;
    SetInstalledDesktop(folder);
    Zul& zul = folder.Boot();
    const auto icons = AllIcons(folder, zul.window_files);
    test::RandomSession session(seed, test::Buttons::LeftOnly, test::Menus::Included,
                                InstalledScripts(folder, zul));
    std::vector<std::string> script = session.Script(events / 10);
    const size_t tenth = script.size();
    const std::vector<std::string> rest = session.Script(events - events / 10);
    script.insert(script.end(), rest.begin(), rest.end());
    int passes = 0;
    long peak_at_tenth = 0;
    folder.Play(script, [&] {
        ++passes;
        ASSERT_TRUE(test::WindowTableHolds(zul.windows)) << "after press " << passes;
        ASSERT_TRUE(NoIconLost(icons, AllIcons(folder, zul.window_files)))
            << "after press " << passes;
        ASSERT_FALSE(testing::Test::HasFailure()) << "after press " << passes;
        if (peak_at_tenth == 0 && folder.Pc().State().script.next_event >= tenth) {
            peak_at_tenth = PeakResidentKb();
        }
    });
    const long peak_at_end = PeakResidentKb();
    std::printf("%d events (%zu script lines), %d passes; peak RSS %ld kB after %d events, "
                "%ld kB after %d\n",
                events, script.size(), passes, peak_at_tenth, events / 10, peak_at_end, events);
    EXPECT_TRUE(test::WindowTableHolds(zul.windows));
    EXPECT_GT(passes, events / 4);
    for (const char* written : {"zul/muno.dat", "zul/labyrint.dat", "wandr2.dat"}) {
        EXPECT_TRUE(folder.folder.Exists(std::string("c/") + written))
            << written << ": the application never ran";
    }
}

TEST(MainLoopRandom, WindowScriptsOfTheInstalledDesktopKeepTheTableAndEveryIcon) {
    PlayInstalledDesktop(2000, 1995);
}

// The long soak of the installed desktop: 100,000 events. Not part of the suite; run it with
//   korvex_tests --gtest_also_run_disabled_tests --gtest_filter='*InstalledDesktopSoak*'
TEST(MainLoopRandom, DISABLED_InstalledDesktopSoak) {
    PlayInstalledDesktop(100000, 1996);
}

} // namespace
} // namespace korvex
