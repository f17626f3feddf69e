// The first boot of a PC: with nothing on drive C:, the `korvex` launcher starts the installer of
// the medium (build/dist); after an installation with the start-up entry the next boot runs
// C:\AUTOEXEC.BAT into the desktop, whose programs menu lists the medium's windows.

#include "server/menus/programs_menu.h"
#include "tests/installer/instro_run.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using namespace test; // the buttons of the screens

// Boots the PC with the launcher from C:\, the medium build/dist.
int Boot(const TempFolder& folder, const std::vector<std::string>& script) {
    // Each step becomes one line ended by a line feed, so {"wait 100", "shot desk"} is written as
    // "wait 100\nshot desk\n".
    std::string lines;
    for (const std::string& line : script) {
        lines += line + "\n";
    }
    folder.Write("input", lines);
    fs::create_directories(folder / "shots");
    // Creating a folder that already exists does nothing, so drive C: keeps its files from one
    // call to the next. A test that boots twice with the same folder relies on this: the second
    // boot finds what the first one installed.
    fs::create_directories(folder / "c");
    fs::remove(folder / "console");
    // The result is the launcher's exit status, which the tests here compare with 124. The clock
    // is given as a fixed time, and stderr goes to a file that the failure messages print.
    return RunProcess({KORVEX_LAUNCHER},
                      {{"KORVEX_CONSOLE", (folder / "console").string()},
                       {"KORVEX_DRIVE_C", (folder / "c").string()},
                       {"KORVEX_INPUT", (folder / "input").string()},
                       {"KORVEX_SHOTS", (folder / "shots").string()},
                       {"KORVEX_CLOCK", "12:00:00"}},
                      folder / "c", folder / "stderr");
}

// Binary mode keeps CR LF pairs as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string and no error.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Rows count from 1: row 6 reads six lines and keeps the last one. Past the end of a text that
// closes with a line feed the result is empty, so a search in it finds nothing.
std::string Row(const TempFolder& folder, const std::string& shot, int row) {
    std::istringstream lines(folder.Read("shots/" + shot + ".txt"));
    std::string line;
    for (int i = 0; i < row; ++i) {
        std::getline(lines, line);
    }
    return line;
}

TEST(FirstRun, AFreshDriveCBootsIntoTheInstaller) {
    TempFolder folder;
    EXPECT_EQ(Boot(folder, {"shot terms"}), 124) << folder.Read("stderr");
    EXPECT_NE(Row(folder, "terms", 6).find("Willkommen zur KORVEX v1.00 Installation"),
              std::string::npos);
    // Showing the terms must not write to the drive; an installer that stops here leaves C: empty.
    EXPECT_TRUE(fs::is_empty(folder / "c"));
}

TEST(FirstRun, TheInstallerStartsWhereKorvexIsNotInstalled) {
    struct Case {
        const char* what;
        std::vector<std::string> files; // on drive C:
        bool installer;
    };
    // An installation is known by a pfad.dat exactly one folder below the root, whatever that
    // folder is called and in either case; two folders down it does not count. An AUTOEXEC.BAT at
    // the root is enough by itself to keep the installer away.
    const Case cases[] = {
        {"a file of another program", {"wandr2.dat"}, true},
        {"working files deeper than a folder at the root", {"apps/zul/pfad.dat"}, true},
        {"an installation without the start-up entry", {"zul/pfad.dat"}, false},
        {"the same, in other case", {"Korvex/PFAD.DAT"}, false},
        {"a start-up file", {"AUTOEXEC.BAT"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since a file left by an earlier case would decide the later
        // ones.
        TempFolder folder;
        for (const std::string& file : c.files) {
            // The files are empty, so only their names and places can decide what starts.
            folder.Write("c/" + file, "");
        }
        EXPECT_EQ(Boot(folder, {"shot boot"}), 124) << folder.Read("stderr");
        // Where no installer is expected, this checks only that its title is missing from row 6,
        // not what the screen shows instead.
        const bool terms =
            Row(folder, "boot", 6).find("Willkommen zur KORVEX") != std::string::npos;
        EXPECT_EQ(terms, c.installer) << folder.Read("shots/boot.txt");
    }
}

TEST(FirstRun, TheInstallationBootsIntoTheDesktopWithTheMediumsWindows) {
    TempFolder folder;
    // With the start-up entry written, the PC boots anew after the installer's last click, into
    // the desktop.
    ASSERT_EQ(Boot(folder, {kAccept, "key ENTER", kFolderYes, kStartUpYes, kFinishedOk, "wait 100",
                            "shot rebooted"}),
              124)
        << folder.Read("stderr");
    const std::optional<IndexedImage> rebooted =
        ReadIndexedPng((folder / "shots/rebooted.png").string());
    ASSERT_TRUE(rebooted.has_value()) << "no desktop after the installation";
    // The colour of the pixel at 1, 1 stands for the desktop here; the shot after the second boot
    // is tested the same way.
    EXPECT_EQ(ShotPixel(rebooted->pixels, 1, 1), 3);
    const std::string zul = "c/zul/";
    for (const char* name : {"zul.exe", "pfad.dat", "maus.dat", "desktop.dat", "zul.dat",
                             "liesmich.txt", "hallo.bas", "zahlen.bas", "muno.exe"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(folder.Exists(zul + name));
    }
    EXPECT_EQ(folder.Read(zul + "zul.exe"), FileBytes(DistProgram("zul.exe")));
    EXPECT_EQ(folder.Read(zul + "liesmich.txt"), FileBytes(DistProgram("liesmich.txt")));
    const std::string free = "\"\",\"\"\r\n";
    std::string expected_table =
        "\"spiele\",\"spiele.hrp\"\r\n\"zubehoer\",\"zubehoer.hrp\"\r\n"
        "\"wandrer\",\"wandrer.hrp\"\r\n\"dokumente\",\"dokument.hrp\"\r\n";
    // Four windows are registered, so i runs from 4 to 19 and adds 16 free entries, 20 in all.
    // "dokumente" has nine letters and its file name keeps eight: dokument.hrp.
    for (int i = 4; i < 20; ++i) {
        expected_table += free;
    }
    EXPECT_EQ(folder.Read(zul + "zul.dat"), expected_table);
    WriteFormReader reader(folder.Read(zul + "spiele.hrp"));
    const std::vector<IconRecord> games = ReadAllIconRecords(reader);
    ASSERT_EQ(games.size(), 40u);
    EXPECT_EQ(games[0], (IconRecord{"muno", "muno.zul"}));
    EXPECT_EQ(games[1], (IconRecord{"mazo", "mazo.zul"}));

    // The next boot runs the start-up entry: the desktop, and "spiele" opened from the programs
    // menu shows its title.
    const ProgramsMenuLayout menu = LayOutProgramsMenu(4);
    // The click position comes from the layout for four entries, the number the installation
    // registered. Halfway between y1 and y2 the click stays inside the row even if the menu's
    // measures change.
    const Rect first = ProgramPickRow(menu, 1);
    const std::string pick = "click 120 " + std::to_string((first.y1 + first.y2) / 2);
    // This boot uses the same folder, so it starts from the AUTOEXEC.BAT that the installation
    // wrote. The waits let the screen follow the pointer before each shot.
    ASSERT_EQ(Boot(folder, {"wait 100", "shot desk", "click 20 190", "move 70 148", "wait 20",
                            "shot programs", "move 120 " + std::to_string(first.y1 + 2), "wait 5",
                            pick, "wait 30", "shot opened"}),
              124)
        << folder.Read("stderr");
    const std::optional<IndexedImage> desk = ReadIndexedPng((folder / "shots/desk.png").string());
    ASSERT_TRUE(desk.has_value());
    EXPECT_EQ(ShotPixel(desk->pixels, 1, 1), 3);
    const std::optional<IndexedImage> programs =
        ReadIndexedPng((folder / "shots/programs.png").string());
    ASSERT_TRUE(programs.has_value());
    // The set holds every colour found for the label, so equality with {14} means that it is drawn
    // in that one colour. Rows 1 and 4 are the first and last entries of zul.dat, which also
    // checks the menu's order.
    EXPECT_EQ(TextColours(programs->pixels, "spiele", 82, ProgramLabelY(menu, 1)),
              std::set<int>{14});
    EXPECT_EQ(TextColours(programs->pixels, "dokumente", 82, ProgramLabelY(menu, 4)),
              std::set<int>{14});
    const std::optional<IndexedImage> opened =
        ReadIndexedPng((folder / "shots/opened.png").string());
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(TextColours(opened->pixels, "spiele", 25, 25), std::set<int>{11});
}

} // namespace
} // namespace korvex
