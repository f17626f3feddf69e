// INSTRO run headless from the medium and driven with the mouse: every screen as the text shots
// show it, the installed folder byte for byte, the start-up entry, the ways out (declined terms,
// Esc in the editor), wrong folders first, and a second installation into the same folder.

#include "installer/installation_steps.h"
#include "installer/screens.h"
#include "tests/installer/instro_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using namespace test; // the buttons of the screens

const std::string kFree = "\"\",\"\"\r\n";

// The test's own medium: the server program, two components and a component list.
void MakeMedium(const test::InstroPc& pc) {
    pc.Medium("spiel.exe", std::string(20000, 'S') + "ende");
    pc.Medium("liesmich.txt", "Willkommen bei KORVEX.\r\n");
    pc.Medium("install.dat", "copy,spiel.exe,,\r\n"
                             "copy,liesmich.txt,,\r\n"
                             "copy,fehlt.zul,,\r\n"
                             "addwin,Spiele,,\r\n"
                             "addicon,spiele,Spiel,spiel.exe\r\n"
                             "addwin,dokumente,,\r\n"
                             "addicon,dokumente,Liesmich,liesmich.txt\r\n");
}

std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> script;
    for (const auto& part : parts) {
        script.insert(script.end(), part.begin(), part.end());
    }
    return script;
}

// The whole installation into C:\zul; the start-up question answered as given.
std::vector<std::string> Installation(const std::string& start_up) {
    return {"shot terms", kAccept,      "wait 4", "shot folder",   "key ENTER", "shot confirm",
            kFolderYes,   "shot start", start_up, "shot finished", kFinishedOk};
}

void ExpectInstalledFolder(const test::InstroPc& pc) {
    EXPECT_EQ(pc.Installed("zul.exe"), pc.MediumFile("zul.exe"));
    EXPECT_EQ(pc.Installed("spiel.exe"), pc.MediumFile("spiel.exe"));
    EXPECT_EQ(pc.Installed("liesmich.txt"), pc.MediumFile("liesmich.txt"));
    EXPECT_EQ(pc.Installed("pfad.dat"), "\"C:\\zul\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    EXPECT_EQ(pc.Installed("maus.dat"), PointerRoutineFile());
    EXPECT_EQ(pc.Installed("desktop.dat"), Repeated("0,0,0,0,0,\"\"\r\n", 30));
    EXPECT_EQ(pc.Installed("zul.dat"), "\"spiele\",\"spiele.hrp\"\r\n"
                                       "\"dokumente\",\"dokument.hrp\"\r\n" +
                                           Repeated(kFree, 18));
    EXPECT_EQ(pc.Installed("spiele.hrp"), "\"spiel\",\"spiel.exe\"\r\n" + Repeated(kFree, 39));
    EXPECT_EQ(pc.Installed("dokument.hrp"),
              "\"liesmich\",\"liesmich.txt\"\r\n" + Repeated(kFree, 39));
}

const std::vector<std::string> kInstalledFiles = {
    "zul",          "zul/desktop.dat", "zul/dokument.hrp", "zul/liesmich.txt", "zul/maus.dat",
    "zul/pfad.dat", "zul/spiel.exe",   "zul/spiele.hrp",   "zul/zul.dat",      "zul/zul.exe"};

TEST(Instro, InstallsWithTheStartUpEntryFromTheTermsToTheFinishedScreen) {
    test::InstroPc pc;
    MakeMedium(pc);
    ASSERT_EQ(pc.Run(Installation(kStartUpYes)), 0) << pc.folder.Read("stderr");

    struct Screen {
        std::string shot;
        int title_row;
        std::string title;
        int button_row;
        std::string buttons;
        std::string button_attribute;
    };
    const Screen screens[] = {
        {"terms", 6, "Willkommen zur KORVEX v1.00 Installation", 16,
         "[AKZEPTIEREN]" + std::string(24, ' ') + "[ABLEHNEN]", "4E"},
        {"confirm", 6, "Ist folgender Pfad richtig ?", 9, "[JA]" + std::string(24, ' ') + "[NEIN]",
         "4F"},
        {"start", 6, "Soll KORVEX automatisch starten ?", 14,
         "[JA]" + std::string(24, ' ') + "[NEIN]", "4F"},
        {"finished", 6, "Installation fertig !", 10, "[OK]", "4F"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.shot);
        EXPECT_EQ(pc.TextAt(s.shot, s.title_row, 12, s.title.size()), s.title);
        EXPECT_EQ(pc.AttributesAt(s.shot, s.title_row, 12, 12), "4A");
        EXPECT_EQ(pc.TextAt(s.shot, s.title_row + 1, 12, 3), "---");
        EXPECT_EQ(pc.TextAt(s.shot, s.button_row, 12, s.buttons.size()), s.buttons);
        EXPECT_EQ(pc.AttributesAt(s.shot, s.button_row, 12, 12), s.button_attribute);
        EXPECT_EQ(pc.TextAt(s.shot, 5, 10, 1), "┌");
        EXPECT_EQ(pc.AttributesAt(s.shot, 5, 10, 10), "4E");
        EXPECT_EQ(pc.AttributesAt(s.shot, 6, 61, 62), "7777");
        EXPECT_EQ(pc.AttributesAt(s.shot, 1, 1, 1), "01");
    }
    EXPECT_EQ(pc.TextAt("terms", 9, 12, 31), "Allgemeine Geschäftsbedingungen");
    EXPECT_EQ(pc.AttributesAt("terms", 10, 12, 12), "4F");
    // The folder screen with the editor's box around the default folder.
    EXPECT_EQ(pc.TextAt("folder", 6, 12, 38), "Wohin soll KORVEX installiert werden ?");
    EXPECT_EQ(pc.TextAt("folder", 9, 12, 39), "Geben Sie bitte Laufwerk und Pfad ein !");
    EXPECT_EQ(pc.TextAt("folder", 16, 36, 10), "┌────────┐");
    EXPECT_EQ(pc.TextAt("folder", 17, 36, 10), "│ C:\\zul │");
    EXPECT_EQ(pc.AttributesAt("folder", 17, 38, 38), "4A");
    // The confirm screen covers rows 1 to 11 only: the editor's box stays below it.
    EXPECT_EQ(pc.TextAt("confirm", 17, 36, 10), "│ C:\\zul │");
    EXPECT_EQ(pc.TextAt("finished", 8, 12, 30), "Booten Sie ihren Computer neu.");
    // The closing wipe leaves the screen black.
    ASSERT_TRUE(pc.ShotAfterRun("end"));
    ASSERT_EQ(pc.Rows("end", "attr").size(), 25u);
    for (const std::string& row : pc.Rows("end", "attr")) {
        EXPECT_EQ(row, Repeated("07", 80));
    }
    for (const std::string& row : pc.Rows("end")) {
        EXPECT_EQ(row, std::string(80, ' '));
    }

    EXPECT_EQ(pc.FilesOnC(), [] {
        std::vector<std::string> files = kInstalledFiles;
        files.insert(files.begin(), "autoexec.bat");
        return files;
    }());
    ExpectInstalledFolder(pc);
    EXPECT_EQ(pc.folder.Read("c/autoexec.bat"), StartUpEntry("C:\\zul", "03-15-1995"));
}

TEST(Instro, WithoutTheStartUpEntryTheFinishedScreenAsksForNoReboot) {
    test::InstroPc pc;
    MakeMedium(pc);
    pc.folder.Write("c/autoexec.bat", "@echo off\r\n");
    ASSERT_EQ(pc.Run(Installation(kStartUpNo)), 0) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.TextAt("finished", 8, 12, 30), std::string(30, ' '));
    EXPECT_EQ(pc.folder.Read("c/autoexec.bat"), "@echo off\r\n");
    ExpectInstalledFolder(pc);
}

TEST(Instro, TheTermsTakeTheLeftButtonAloneTheOtherScreensAnyButton) {
    test::InstroPc pc;
    MakeMedium(pc);
    const int status =
        pc.Run({test::ClickCell(16, 12, "right"), "move 88 120", "down both", "up",
                test::ClickCell(16, 25), test::ClickCell(15, 12), "shot still", kAccept,
                "key ENTER", "move 88 64", "down both", "up", "shot start"});
    EXPECT_EQ(status, 124) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.TextAt("still", 6, 12, 40), "Willkommen zur KORVEX v1.00 Installation");
    EXPECT_EQ(pc.TextAt("start", 6, 12, 33), "Soll KORVEX automatisch starten ?");
    // Every poll that finds a button down plays the click sound, chosen or not.
    const std::string speaker = pc.folder.Read("speaker");
    EXPECT_GE(std::count(speaker.begin(), speaker.end(), '\n'), 6);
    EXPECT_EQ(speaker.substr(0, speaker.find('\n')), "msmfo0l64t255cdc");
}

TEST(Instro, DeclinedTermsEndWithoutInstalling) {
    test::InstroPc pc;
    MakeMedium(pc);
    ASSERT_EQ(pc.Run({kDecline, "shot declined", kDeclinedOk}), 0) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.TextAt("declined", 6, 12, 35), "Sie haben die Bedingungen abgelehnt");
    EXPECT_EQ(pc.TextAt("declined", 9, 12, 46), "Da Sie die Bedingungen nicht akzeptieren, kann");
    EXPECT_EQ(pc.TextAt("declined", 10, 12, 41), "die KORVEX Installation nicht fortfahren.");
    EXPECT_EQ(pc.TextAt("declined", 16, 12, 4), "[OK]");
    EXPECT_EQ(pc.TextAt("declined", 16, 49, 10), "          ");
    // Drawn over the terms box: the terms' lines below the notice are gone, the box stays.
    EXPECT_EQ(pc.TextAt("declined", 12, 12, 10), "          ");
    EXPECT_TRUE(pc.FilesOnC().empty());
    ASSERT_TRUE(pc.ShotAfterRun("end"));
    EXPECT_EQ(pc.Rows("end", "attr"), std::vector<std::string>(25, Repeated("07", 80)));
}

TEST(Instro, EscInTheFolderEditorEndsWithoutInstalling) {
    test::InstroPc pc;
    MakeMedium(pc);
    ASSERT_EQ(pc.Run({kAccept, "type x", "key ESC"}), 0) << pc.folder.Read("stderr");
    EXPECT_TRUE(pc.FilesOnC().empty());
    ASSERT_TRUE(pc.ShotAfterRun("end"));
    EXPECT_EQ(pc.Rows("end"), std::vector<std::string>(25, std::string(80, ' ')));
}

TEST(Instro, AWrongFolderIsAskedForAgainAndNothingIsWrittenBefore) {
    test::InstroPc pc;
    MakeMedium(pc);
    const std::vector<std::string> script = Script({
        {kAccept},
        test::TypeFolder("ZUL"),
        {"shot invalid", kInvalidOk, "wait 4", "shot again"},
        {"key BACKSPACE", "key BACKSPACE", "key BACKSPACE", "type C:\\A\\B", "key ENTER",
         "shot cannot", kInvalidOk},
        test::TypeFolder("C:\\my zul"),
        {"shot blank", kInvalidOk, "key BACKSPACE", "key BACKSPACE", "key BACKSPACE"},
        test::TypeFolder("C:\\spiele\\"),
        {"shot confirm", kFolderNo, "wait 4", "shot back", "key ENTER", kFolderYes, kStartUpNo,
         kFinishedOk},
    });
    ASSERT_EQ(pc.Run(script), 0) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.TextAt("invalid", 6, 12, 35), "Ungültiges Verzeichnis eingegeben !");
    EXPECT_EQ(pc.TextAt("invalid", 9, 12, 4), "[OK]");
    EXPECT_EQ(pc.AttributesAt("invalid", 12, 1, 1), "01"); // rows 1 to 11 drawn anew
    // Back in the editor with the text as typed.
    EXPECT_EQ(pc.TextAt("again", 17, 38, 7), "│ ZUL │");
    // A folder whose parent is missing is refused before anything is written.
    EXPECT_EQ(pc.TextAt("cannot", 6, 12, 35), "Ungültiges Verzeichnis eingegeben !");
    // So is a folder with a blank: the start-up entry would run C:\my instead of the server.
    EXPECT_EQ(pc.TextAt("blank", 6, 12, 35), "Ungültiges Verzeichnis eingegeben !");
    EXPECT_FALSE(pc.folder.Exists("c/my zul"));
    EXPECT_EQ(pc.TextAt("confirm", 17, 34, 14), "│ C:\\spiele\\ │");
    EXPECT_EQ(pc.TextAt("back", 17, 34, 14), "│ C:\\spiele\\ │");
    EXPECT_FALSE(pc.folder.Exists("c/A"));
    EXPECT_EQ(pc.folder.Read("c/spiele/pfad.dat"),
              "\"C:\\spiele\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    EXPECT_EQ(pc.folder.Read("c/spiele/zul.exe"), pc.MediumFile("zul.exe"));
}

TEST(Instro, ASecondInstallationKeepsTheWindowsAndAddsTheIconsAgain) {
    test::InstroPc pc;
    MakeMedium(pc);
    ASSERT_EQ(pc.Run(Installation(kStartUpYes)), 0) << pc.folder.Read("stderr");
    pc.folder.Write("c/zul/desktop.dat", "20,20,120,120,1,\"spiele\"\r\n");
    pc.folder.Write("c/zul/pfad.dat", "\"C:\\zul\",\"0\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    ASSERT_EQ(pc.Run(Installation(kStartUpYes)), 0) << pc.folder.Read("stderr");
    EXPECT_EQ(pc.Installed("zul.dat"), "\"spiele\",\"spiele.hrp\"\r\n"
                                       "\"dokumente\",\"dokument.hrp\"\r\n" +
                                           Repeated(kFree, 18));
    EXPECT_EQ(pc.Installed("spiele.hrp"),
              Repeated("\"spiel\",\"spiel.exe\"\r\n", 2) + Repeated(kFree, 38));
    EXPECT_EQ(pc.Installed("desktop.dat"), Repeated("0,0,0,0,0,\"\"\r\n", 30));
    EXPECT_EQ(pc.Installed("pfad.dat"), "\"C:\\zul\",\"2\",\"\",0\r\n1,0,14,3,11,12,4\r\n");
    EXPECT_EQ(pc.folder.Read("c/autoexec.bat"), Repeated(StartUpEntry("C:\\zul", "03-15-1995"), 2));
}

} // namespace
} // namespace korvex
