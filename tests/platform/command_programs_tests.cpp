// Programs run through the command interpreter as real child processes: the system's own
// programs (the report program under DOS names, and MUNO itself) get the tail exactly as written
// and find the caller's drive and folder; host programs run on the terminal bridge, show their
// output and read the keyboard; exit codes come back to the caller.

#include "tests/platform/shell_fixture.h"
#include "tests/process_runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using test::Shell;

std::string ReportFor(const std::string& name, const std::vector<std::string>& arguments,
                      const std::string& folder) {
    std::string report =
        "name=" + name + "\r\narguments=" + std::to_string(arguments.size()) + "\r\n";
    for (size_t i = 0; i < arguments.size(); ++i) {
        report += std::to_string(i + 1) + "=[" + arguments[i] + "]\r\n";
    }
    return report + "folder=" + folder + "\r\n";
}

void MakeExecutable(const test::TempFolder& folder, const std::string& name,
                    const std::string& text) {
    folder.Write(name, text);
    fs::permissions(folder / name, fs::perms::owner_all);
}

TEST_F(Shell, AProgramGetsItsTailAsWrittenAndTheCallersFolder) {
    PutReportProgram("c/games/muno.exe");
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
        std::string report_in; // the folder of report.txt on the host
        std::string folder;    // the DOS folder the program found
    };
    const Case cases[] = {
        {"muno.exe  DRAW ", {"  DRAW "}, "c/games", "C:\\games"},
        {"muno.exe  INIT", {"  INIT"}, "c/games", "C:\\games"},
        {"MUNO", {}, "c/games", "C:\\games"},
        {"muno.exe\t x  \"y\" %1 ", {"\t x  \"y\" %1 "}, "c/games", "C:\\games"},
        {"muno.exe  DRAW> erase.me", {"  DRAW"}, "c/games", "C:\\games"},
        {"cd ..", {}, "", ""},
        {"C:\\GAMES\\muno.exe  a  b  ", {"  a  b  "}, "c", "C:\\"},
        {"games\\muno", {}, "c", "C:\\"},
    };
    ASSERT_EQ(Run("cd games"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.report_in.empty()) {
            EXPECT_EQ(Run(c.line), 0);
            continue;
        }
        fs::remove(folder / (c.report_in + "/report.txt"));
        EXPECT_EQ(Run(c.line), 0);
        EXPECT_EQ(folder.Read(c.report_in + "/report.txt"),
                  ReportFor("muno.exe", c.arguments, c.folder));
    }
    EXPECT_EQ(folder.Read("c/games/erase.me"), "");
}

// DOS files carry no permission to run: a program of ours copied by COPY (or the installer) runs
// where the host's copy of it lost the permission.
TEST_F(Shell, AProgramOfOursRunsAfterACopyWithoutTheHostsPermission) {
    PutReportProgram("c/medium/muno.exe");
    ASSERT_EQ(Run("copy medium\\muno.exe spiel.exe"), 0);
    fs::permissions(folder / "c/spiel.exe", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Run("spiel.exe"), 0) << Screen();
    EXPECT_EQ(folder.Read("c/report.txt"), ReportFor("spiel.exe", {}, "C:\\"));
    // A host program without the permission is still not run.
    MakeExecutable(folder, "c/werkzeug.sh", "#!/bin/sh\necho lief > lief.txt\n");
    fs::permissions(folder / "c/werkzeug.sh", fs::perms::owner_read);
    EXPECT_NE(Run("werkzeug.sh"), 0);
    EXPECT_FALSE(folder.Exists("c/lief.txt"));
}

TEST_F(Shell, ExeComAndBatAreTriedInTurn) {
    struct Case {
        std::vector<std::string> present; // files of C:\ besides the report program's copies
        std::string line;
        std::string ran; // the report's name, or "bat" for the batch file
    };
    const Case cases[] = {
        {{"prog.exe", "prog.com", "prog.bat"}, "prog", "prog.exe"},
        {{"prog.com", "prog.bat"}, "prog", "prog.com"},
        {{"prog.bat"}, "prog", "bat"},
        {{"PROG.COM", "prog.bat"}, "Prog", "PROG.COM"},
        {{"prog.exe", "prog.bat"}, "prog.bat", "bat"},
        {{"prog.exe", "prog.com"}, "prog.com", "prog.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " with " + c.present.front());
        for (const auto& entry : fs::directory_iterator(folder / "c")) {
            fs::remove(entry.path());
        }
        for (const std::string& name : c.present) {
            if (name.ends_with(".bat")) {
                folder.Write("c/" + name, "@echo bat>report.txt\r\n");
            } else {
                PutReportProgram("c/" + name);
            }
        }
        EXPECT_EQ(Run(c.line), 0);
        const std::string report = folder.Read("c/report.txt");
        EXPECT_EQ(report.substr(0, report.find('\r')), c.ran == "bat" ? "bat" : "name=" + c.ran);
    }
}

TEST_F(Shell, ExitCodesComeBackToTheCaller) {
    PutReportProgram("c/report.exe");
    MakeExecutable(folder, "c/ende.sh", "#!/bin/sh\nexit 5\n");
    folder.Write("c/zuletzt.bat", "@echo off\r\nreport 9\r\n");
    folder.Write("c/danach.bat", "@report 9\r\n@echo fertig>fertig.txt\r\n");
    struct Case {
        std::string line;
        int code;
    };
    const Case cases[] = {
        {"report", 0},   {"report  7 ", 7}, {"report 7 > erase.me", 7},
        {"ende.sh", 5},  {"zuletzt", 9},    {"danach", 0},
        {"nosuch", 127}, {"cd nowhere", 1}, {"echo x", 0},
        {"ver", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.code);
    }
}

TEST_F(Shell, MunoTakesItsWordFromTheTailAsWritten) {
    fs::create_directories(folder / "c/games");
    fs::copy_file(test::DistProgram("muno.exe"), folder / "c/games/muno.exe");
    folder.Write("c/games/pos.dat", "54,36,196,146\r\n");
    folder.Write("c/games/cursor.dat", "0,0\r\n");
    ASSERT_EQ(Run("cd\\games"), 0);
    // The blank after the word is part of the word: MUNO refuses it, as a script line with a
    // trailing blank makes it do.
    EXPECT_EQ(Run("C:\\GAMES\\muno.exe  DRAW "), 0);
    EXPECT_EQ(machine.GetVideoMode(), VideoMode::Text);
    EXPECT_TRUE(Shows("This Programm requires ZUL"));
    EXPECT_FALSE(folder.Exists("c/games/muno.dat"));
    EXPECT_EQ(Run("muno.exe  init"), 0);
    EXPECT_TRUE(folder.Exists("c/games/muno.dat"));
    EXPECT_EQ(machine.GetVideoMode(), VideoMode::Graphics);
}

TEST_F(Shell, AHostProgramShowsItsOutputAndReadsTheKeyboard) {
    MakeExecutable(folder, "c/frage.sh",
                   "#!/bin/sh\nprintf 'Name? '\nread name\necho \"Hallo $name\"\n"
                   "echo \"$name\" > antwort.txt\nexit 3\n");
    // Keys are read whenever the program has been quiet for a moment; the wait after them only
    // gives a slow machine time, the program ends long before it runs out.
    machine.LoadScript("type Welt\nkey ENTER\nwait 1000\n");
    EXPECT_EQ(Run("frage.sh"), 3);
    EXPECT_EQ(folder.Read("c/antwort.txt"), "Welt\n");
    EXPECT_TRUE(Shows("Name? Welt\nHallo Welt")) << Screen();
    // Control is back with the caller, which goes on printing where the program stopped.
    Run("echo zur\x81"
        "ck");
    EXPECT_TRUE(Shows("Hallo Welt\nzur\x81"
                      "ck"))
        << Screen();
}

TEST_F(Shell, AHostProgramDoesNotOutliveThePowerOff) {
    MakeExecutable(folder, "c/warten.sh", "#!/bin/sh\necho $$ > pid.txt\nexec sleep 1000\n");
    // Enough quiet polls for the program to start, then the script runs out.
    machine.LoadScript("wait 300\n");
    EXPECT_THROW(Run("warten.sh"), PowerOff);
    const std::string pid = folder.Read("c/pid.txt");
    ASSERT_FALSE(pid.empty());
    // It got the hangup and was reaped: there is no such process any more.
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
    EXPECT_EQ(errno, ESRCH);
}

// A program that floods its terminal without a pause still has the keyboard read now and then,
// so the power-off reaches it as well.
TEST_F(Shell, AFloodingHostProgramDoesNotOutliveThePowerOff) {
    MakeExecutable(folder, "c/flut.sh", "#!/bin/sh\necho $$ > pid.txt\nexec yes KORVEX\n");
    machine.LoadScript("wait 1\n");
    EXPECT_THROW(Run("flut.sh"), PowerOff);
    const std::string pid = folder.Read("c/pid.txt");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_TRUE(Shows("KORVEX\nKORVEX")) << Screen();
}

// The editor and BASIC run in the file's folder with its bare name, so what they show never
// names the host's folders.
TEST_F(Shell, EditAndQbasicGetTheBareNameInTheFilesFolder) {
    fs::create_directories(folder / "c/texte");
    MakeExecutable(folder, "report.sh",
                   "#!/bin/sh\necho \"$(pwd) $*\" > '" + (folder / "report").string() + "'\n");
    test::ScopedSettings settings({{"KORVEX_EDITOR", (folder / "report.sh").string()},
                                   {"KORVEX_BASIC", (folder / "report.sh").string()}});
    const std::string c_root = fs::canonical(folder / "c").string();
    struct Case {
        std::string line, report;
    };
    const Case cases[] = {
        {"edit texte\\brief.txt", c_root + "/texte brief.txt"},
        {"edit C:\\TEXTE\\Neu.TXT", c_root + "/texte Neu.TXT"},
        {"qbasic hallo.bas", c_root + " hallo.bas"},
        {"qbasic texte\\-x.bas", c_root + "/texte ./-x.bas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), 0) << Screen();
        EXPECT_EQ(folder.Read("report"), c.report + "\n");
    }
}

TEST_F(Shell, WhatCannotBeStartedSaysSoAtOnce) {
    fs::create_directories(folder / "empty");
    test::ScopedSettings settings({{"KORVEX_EDITOR", (folder / "no-editor").string()},
                                   {"KORVEX_BASIC", "no-basic"},
                                   {"VISUAL", std::nullopt},
                                   {"EDITOR", std::nullopt},
                                   {"PATH", (folder / "empty").string()}});
    MakeExecutable(folder, "c/kaputt.sh", "#!/no/such/interpreter\n");
    folder.Write("c/dos.com", "MZ\x90");
    fs::permissions(folder / "c/dos.com", fs::perms::owner_all);
    struct Case {
        std::string line;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"edit notiz.txt", 1, "Programm kann nicht ausgef\x81hrt werden (KORVEX_EDITOR)"},
        {"qbasic spiel.bas", 1, "Programm kann nicht ausgef\x81hrt werden (KORVEX_BASIC)"},
        {"kaputt.sh", 126, "Programm kann nicht ausgef\x81hrt werden"},
        {"dos", 126, "Programm kann nicht ausgef\x81hrt werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        machine.ClearText();
        EXPECT_EQ(Run(c.line), c.code);
        EXPECT_EQ(Screen(), c.message);
    }
    EXPECT_FALSE(folder.Exists("c/notiz.txt"));
    EXPECT_FALSE(folder.Exists("c/spiel.bas"));
}

} // namespace
} // namespace korvex
