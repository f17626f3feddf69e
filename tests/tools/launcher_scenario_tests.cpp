// The `korvex` launcher booting the PC headless: its settings as README lists them, the medium
// as a drive, C:\AUTOEXEC.BAT or the medium at the start, the prompt taking typed lines, a host
// program at the prompt, and the installer's start-up entry booting ZUL in its folder.

#include "platform/shell/command_line.h"
#include "tests/server/zul_folder.h"
#include "tools/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace korvex {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The KORVEX_ names at the start of the lines that match the pattern.
std::set<std::string> SettingNames(const std::string& text, const std::string& line_start) {
    std::set<std::string> names;
    std::regex pattern("^" + line_start + "(KORVEX_[A-Z_]+(<L>)?)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, pattern)) {
            names.insert(match[1]);
        }
    }
    return names;
}

// The shot's rows without their trailing blanks, empty rows left out.
std::vector<std::string> Rows(const std::string& shot) {
    std::vector<std::string> rows;
    std::istringstream lines(shot);
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(Launcher, HelpListsTheSettingsOfTheReadme) {
    test::TempFolder folder;
    ASSERT_EQ(test::RunProcess({KORVEX_LAUNCHER, "--help"}, {}, folder.Path(), "/dev/null",
                               folder / "help"),
              0);
    const std::string help = folder.Read("help");
    const std::set<std::string> listed = SettingNames(help, "  ");
    EXPECT_EQ(listed, SettingNames(FileText(fs::path(KORVEX_SOURCE_DIR) / "README.md"), "\\| `"));
    EXPECT_TRUE(listed.count("KORVEX_MEDIUM") == 1 && listed.count("KORVEX_DRIVE_<L>") == 1);
    EXPECT_NE(help.find("korvex shot CONSOLE NAME"), std::string::npos);
    EXPECT_EQ(test::RunProcess({KORVEX_LAUNCHER, "--nonsense"}, {}, folder.Path()), 2);
}

// The medium's files as "dir /b" at its root lists them (in byte order), between two prompts:
// whatever programs and files the build puts on the medium.
std::vector<std::string> MediumRows(const std::string& drive) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(KORVEX_DIST_DIR)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), drive + ":\\>dir /b");
    names.push_back(drive + ":\\>");
    return names;
}

TEST(Launcher, StartsWithAutoexecOrInTheMedium) {
    struct Case {
        const char* what;
        std::string autoexec;       // empty: none
        bool d_taken;               // drive D: is a folder of its own
        std::string medium_under_c; // a folder of C: made the medium
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"build/dist as D:", "", false, "", MediumRows("D")},
        {"D: taken, the medium is E:", "", true, "", MediumRows("E")},
        {"a medium on C: is not mounted",
         "",
         false,
         "Medium",
         {"C:\\Medium>dir /b", "setup.dat", "C:\\Medium>"}},
        {"AUTOEXEC.BAT runs at C:\\",
         "@echo off\r\necho Autostart\r\ncd\\docs\r\n",
         false,
         "",
         {"Autostart", "C:\\docs>dir /b", "brief.txt", "C:\\docs>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ZulFolder pc;
        pc.folder.Write("c/docs/brief.txt", "Brief");
        if (!c.autoexec.empty()) {
            pc.folder.Write("c/AUTOEXEC.BAT", c.autoexec);
        }
        std::map<std::string, std::string> settings;
        if (c.d_taken) {
            fs::create_directories(pc.folder / "d");
            settings["KORVEX_DRIVE_D"] = (pc.folder / "d").string();
        }
        if (!c.medium_under_c.empty()) {
            pc.folder.Write("c/" + c.medium_under_c + "/setup.dat", "");
            settings["KORVEX_MEDIUM"] = (pc.folder / ("c/" + c.medium_under_c)).string();
        }
        EXPECT_EQ(pc.RunLauncher({"type dir /b", "key ENTER", "shot start"}, settings), 124)
            << pc.folder.Read("stderr");
        std::vector<std::string> rows = Rows(pc.TextShot("start"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), "KORVEX f\xc3\xbcr Linux - die DOS-Schicht. EXIT beendet.");
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows);
    }
}

TEST(Launcher, ThePromptTakesTypedLinesWithBackspaceAndEsc) {
    test::ZulFolder pc;
    pc.folder.Write("c/AUTOEXEC.BAT", "@echo off\r\n");
    const std::string long_line = "echo " + std::string(80, 'w');
    const int status = pc.RunLauncher(
        {"key BACKSPACE", "type echo Halo", "key BACKSPACE",  "type lo  Welt", "key ENTER",
         "type xyz",      "key ESC",        "type ver",       "key ENTER",     "type " + long_line,
         "key BACKSPACE", "key BACKSPACE",  "key BACKSPACE",  "key BACKSPACE", "key BACKSPACE",
         "key BACKSPACE", "key BACKSPACE",  "key BACKSPACE",  "key BACKSPACE", "key BACKSPACE",
         "key BACKSPACE", "key ENTER",      "type cd\\zul",   "key ENTER",     "shot prompt",
         "type exit",     "key ENTER",      "type echo never"});
    EXPECT_EQ(status, 0) << pc.folder.Read("stderr");
    // Eleven backspaces take back the nine characters that wrapped onto the next row and two
    // on the row of the prompt.
    const std::string w69(69, 'w');
    EXPECT_EQ(Rows(pc.TextShot("prompt")),
              (std::vector<std::string>{"KORVEX f\xc3\xbcr Linux - die DOS-Schicht. EXIT beendet.",
                                        "C:\\>echo Hallo  Welt", "Hallo  Welt", "C:\\>ver",
                                        "KORVEX-DOS Version 1.00", "C:\\>echo " + w69, w69,
                                        "C:\\>cd\\zul", "C:\\zul>"}));
}

TEST(Launcher, AHostProgramAtThePromptReadsTheKeyboardAndHandsBack) {
    test::ZulFolder pc;
    pc.folder.Write("c/frage.sh", "#!/bin/sh\nprintf 'Name? '\nread name\necho \"Hallo $name\"\n"
                                  "echo \"$name\" > antwort.txt\n");
    fs::permissions(pc.folder / "c/frage.sh", fs::perms::owner_all);
    pc.folder.Write("c/AUTOEXEC.BAT", "@echo off\r\n");
    const int status =
        pc.RunLauncher({"type frage.sh", "key ENTER", "wait 30", "type Welt", "key ENTER",
                        "wait 200", "type ver", "key ENTER", "shot after"});
    EXPECT_EQ(status, 124) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.folder.Read("c/antwort.txt"), "Welt\n");
    const std::vector<std::string> rows = Rows(pc.TextShot("after"));
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()),
              (std::vector<std::string>{"C:\\>frage.sh", "Name? Welt", "Hallo Welt", "C:\\>ver",
                                        "KORVEX-DOS Version 1.00", "C:\\>"}));
}

// Settings given relative to the folder the session started in still name the same console,
// script and shots for a program started in another folder; the shot `end` is the screen as the
// power went, not what the caller prints after its child returned.
TEST(Launcher, AProgramInAnotherFolderSharesTheSessionOfRelativeSettings) {
    test::ZulFolder pc;
    pc.folder.Write("c/AUTOEXEC.BAT", "@echo off\r\n");
    fs::create_directories(pc.folder / "c/sub");
    fs::copy_file(KORVEX_LAUNCHER, pc.folder / "c/sub/kv.exe");
    const int status = pc.RunLauncher(
        {"type cd sub", "key ENTER", "type kv.exe", "key ENTER", "type echo drinnen", "key ENTER"},
        {{"KORVEX_CONSOLE", "../console"},
         {"KORVEX_INPUT", "../input"},
         {"KORVEX_SHOTS", "../shots"}});
    EXPECT_EQ(status, 124) << pc.folder.Read("stderr");
    EXPECT_FALSE(fs::exists(pc.folder / "c/console")); // where the child would have made its own
    EXPECT_EQ(Rows(pc.TextShot("end")),
              (std::vector<std::string>{"KORVEX f\xc3\xbcr Linux - die DOS-Schicht. EXIT beendet.",
                                        "C:\\>echo drinnen", "drinnen", "C:\\>"}));
}

// A window that cannot open leaves the run headless, and a headless run powers off at the
// script's end rather than waiting for live input.
TEST(Launcher, AWindowThatCannotOpenLeavesAHeadlessRunThatEndsWithTheScript) {
    test::ZulFolder pc;
    pc.folder.Write("c/AUTOEXEC.BAT", "@echo off\r\n");
    pc.folder.Write("input", "type ver\nkey ENTER\n");
    const std::map<std::string, std::string> settings = {
        {"KORVEX_DISPLAY", "window"},
        {"DISPLAY", ""},
        {"WAYLAND_DISPLAY", ""},
        {"SDL_VIDEODRIVER", "x11"},
        {"KORVEX_CONSOLE", (pc.folder / "console").string()},
        {"KORVEX_DRIVE_C", (pc.folder / "c").string()},
        {"KORVEX_INPUT", (pc.folder / "input").string()}};
    EXPECT_EQ(test::RunProcess({"/usr/bin/timeout", "-s", "KILL", "30", KORVEX_LAUNCHER}, settings,
                               pc.folder / "c", pc.folder / "stderr"),
              124)
        << pc.folder.Read("stderr");
    EXPECT_NE(pc.folder.Read("stderr").find("running headless"), std::string::npos);
}

TEST(Launcher, TheInstallersStartUpEntryBootsZulInItsFolder) {
    test::ZulFolder zul;
    zul.InstallServer();
    zul.SetWindows({{20, 20, 150, 120, 1, "Programme"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}});
    zul.SetIcons("prog.hrp", {{"Liesmich", "readme.txt"}});
    zul.folder.Write("c/autoexec.bat", "rem ***** 01-01-1994 *********\r\n"
                                       "@echo KORVEX Autostart\r\n"
                                       "@echo ----------------\r\n"
                                       "C:\r\n"
                                       "cd\\ZUL\r\n"
                                       "C:\\ZUL\\zul.exe\r\n"
                                       "rem *****************************\r\n");
    EXPECT_EQ(zul.RunLauncher({"wait 100", "shot desk"}), 124) << zul.folder.Read("stderr");
    EXPECT_EQ(zul.ShotPixel("desk", 1, 1), 3);    // the desktop
    EXPECT_EQ(zul.ShotPixel("desk", 20, 20), 15); // the window of desktop.dat
    EXPECT_EQ(zul.ShotPixel("desk", 146, 28), 1);
}

TEST(LauncherLine, KeysEditTheLine) {
    struct Case {
        std::string before, key;
        LineKey effect;
        std::string after;
    };
    const Case cases[] = {
        {"di", "r", LineKey::Typed, "dir"},
        {"dir", "\b", LineKey::Erased, "di"},
        {"", "\b", LineKey::Ignored, ""},
        {"dir", "\x1b", LineKey::Cleared, ""},
        {"dir", "\r", LineKey::Entered, "dir"},
        {"dir", std::string("\0H", 2), LineKey::Ignored, "dir"},
        {"dir", "\t", LineKey::Ignored, "dir"},
        {"", "\x81", LineKey::Typed, "\x81"},
        {std::string(kMaxCommandLine, 'x'), "y", LineKey::Ignored,
         std::string(kMaxCommandLine, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " + " + c.key);
        std::string line = c.before;
        EXPECT_EQ(ApplyLineKey(line, c.key), c.effect);
        EXPECT_EQ(line, c.after);
    }
}

} // namespace
} // namespace korvex
