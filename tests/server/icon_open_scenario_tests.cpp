// Opening icons in whole sessions of zul.exe: the editor and BASIC stand for host programs
// chosen by KORVEX_EDITOR and KORVEX_BASIC, a DOS program given with its path runs in its own
// folder, and afterwards the desktop is built again in the system folder.
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// While a host program runs, an input poll passes each time it has been quiet for a moment; the
// waits give it time enough to start and write, also on a busy machine.

// Programme in front, its first icon (the one opened) at (35, 40), its second at (75, 40).
void SetDesktop(test::ZulFolder& zul, const std::string& first_file) {
    zul.SetWindows({{20, 20, 150, 120, 1, "Programme"}});
    zul.SetWindowFiles({{"Programme", "prog.hrp"}});
    zul.SetIcons("prog.hrp", {{"Offnen", first_file}, {"Liesmich", "readme.dat"}});
}

void ExpectDesktopBuilt(test::ZulFolder& zul, const std::string& shot) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(zul.ShotPixel(shot, 1, 1), 3);
    EXPECT_EQ(zul.ShotPixel(shot, 20, 20), 15);
    EXPECT_EQ(zul.ShotPixel(shot, 146, 28), 1);
}

TEST(IconOpenScenario, EditorAndBasicWorkOnTheFileAndTheDesktopComesBack) {
    struct Case {
        const char* file;
        const char* setting;
    } const cases[] = {
        {"notiz.txt", "KORVEX_EDITOR"},
        {"c:\\zul\\NOTIZ.TXT", "KORVEX_EDITOR"},
        {"spiel.bas", "KORVEX_BASIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::ZulFolder zul;
        SetDesktop(zul, c.file);
        const std::string name =
            c.setting == std::string("KORVEX_BASIC") ? "spiel.bas" : "notiz.txt";
        zul.Write(name, "Erste Zeile\r\n");
        const std::string program =
            zul.WriteHostScript("anhaengen", "#!/bin/sh\nprintf 'Neue Zeile\\r\\n' >> \"$1\"\n");
        const int status =
            zul.Run({"wait 5", "click 45 50", "wait 100", "move 5 150", "wait 2", "shot after"},
                    {{c.setting, program}});
        EXPECT_EQ(status, 124) << zul.folder.Read("stderr");
        EXPECT_EQ(zul.Read(name), "Erste Zeile\r\nNeue Zeile\r\n");
        ExpectDesktopBuilt(zul, "after");
    }
}

TEST(IconOpenScenario, AHostProgramsOutputShowsOnTheTextScreen) {
    test::ZulFolder zul;
    SetDesktop(zul, "notiz.txt");
    zul.Write("notiz.txt", "Text\r\n");
    const std::string program = zul.WriteHostScript(
        "zeigen", "#!/bin/sh\necho \"Editor mit $(basename \"$1\")\"\nread zeile\n");
    const int status = zul.Run({"wait 5", "click 45 50", "wait 100", "shot editor", "key ENTER",
                                "wait 30", "move 5 150", "wait 2", "shot back"},
                               {{"KORVEX_EDITOR", program}});
    EXPECT_EQ(status, 124) << zul.folder.Read("stderr");
    EXPECT_NE(zul.TextShot("editor").find("Editor mit notiz.txt"), std::string::npos)
        << zul.TextShot("editor");
    ExpectDesktopBuilt(zul, "back");
}

TEST(IconOpenScenario, AProgramWithItsPathRunsInItsFolderAndTheServerReturns) {
    test::ZulFolder zul;
    SetDesktop(zul, "C:\\TOOLS\\zeigen.sh -X");
    zul.folder.Write("c/tools/zeigen.sh",
                     "#!/bin/sh\necho \"Ordner $(basename \"$PWD\") Argumente $*\"\nread zeile\n");
    std::filesystem::permissions(zul.folder / "c/tools/zeigen.sh",
                                 std::filesystem::perms::owner_all);
    const int status = zul.Run({"wait 5", "click 45 50", "wait 100", "shot program", "key ENTER",
                                "wait 30", "move 5 150", "wait 2", "shot back",
                                // Only in the system folder does the window file take this.
                                "click 85 50 right", "wait 3"});
    EXPECT_EQ(status, 124) << zul.folder.Read("stderr");
    EXPECT_NE(zul.TextShot("program").find("Ordner tools Argumente -x"), std::string::npos)
        << zul.TextShot("program");
    ExpectDesktopBuilt(zul, "back");
    const std::vector<IconRecord> icons = zul.IconsOnDisk("prog.hrp");
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons[0].Label, "Offnen");
    EXPECT_TRUE(std::none_of(icons.begin(), icons.end(),
                             [](const IconRecord& icon) { return icon.Label == "Liesmich"; }));
}

} // namespace
} // namespace korvex
