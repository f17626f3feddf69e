// What opening an icon runs, decided from the record's file string alone.
#include "server/desktop/icon_command.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// One record file string and the whole decision expected for it; all four expected values are
// compared, also in rows where nothing is to run.
struct IconCase {
    const char* record_file;
    IconAction action;
    // Outer spaces are dropped and inner ones stay: "  muno.exe  DRAW " becomes "muno.exe  DRAW".
    // A row with the action Nothing still expects its line here.
    const char* command_line;
    // With its colon but no "\", and filled only for a Program whose path names a drive; the
    // Editor row for c:\docs expects it empty.
    const char* drive;
    // Without "\" at either end: d:\a\b\go.com gives "a\b". For a program in the root, as
    // c:\play.exe, it is empty while the drive is still set.
    const char* folder;
};

TEST(IconCommand, DecidesByTheEndingAndThePath) {
    const IconCase cases[] = {
        // Without a "\" the program part's ending decides, exactly as written.
        {"readme.txt", IconAction::Editor, "readme.txt", "", ""},
        {"README.TXT", IconAction::Program, "README.TXT", "", ""},
        {"spiel.bas", IconAction::Basic, "spiel.bas", "", ""},
        {"muno.zul", IconAction::WindowScript, "muno.zul", "", ""},
        {"  muno.exe  DRAW ", IconAction::Program, "muno.exe  DRAW", "", ""},
        {"notiz.txt extra", IconAction::Editor, "notiz.txt extra", "", ""},
        {"", IconAction::Program, "", "", ""},
        // With a "\" the whole line is lowered and its own ending decides.
        {"c:\\docs\\README.TXT", IconAction::Editor, "c:\\docs\\readme.txt", "", ""},
        {"C:\\Spiele\\MUNO.ZUL", IconAction::WindowScript, "c:\\spiele\\muno.zul", "", ""},
        {"c:\\games\\play.exe -X", IconAction::Program, "c:\\games\\play.exe -x", "c:", "games"},
        {"d:\\a\\b\\go.com", IconAction::Program, "d:\\a\\b\\go.com", "d:", "a\\b"},
        {"c:\\play.exe", IconAction::Program, "c:\\play.exe", "c:", ""},
        // The folder comes from the program part, not from a path among the arguments.
        {"c:\\games\\play.exe c:\\data\\x", IconAction::Program, "c:\\games\\play.exe c:\\data\\x",
         "c:", "games"},
        {"\\games\\play.exe", IconAction::Nothing, "\\games\\play.exe", "", ""},
        {"games\\play.exe", IconAction::Nothing, "games\\play.exe", "", ""},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.record_file);
        const IconCommand command = DecideIconCommand(c.record_file);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.command_line, c.command_line);
        EXPECT_EQ(command.drive, c.drive);
        EXPECT_EQ(command.folder, c.folder);
    }
}

// One "<", ">", "|", tab or line break anywhere is enough, even inside a folder name as in the
// last record.
TEST(IconCommand, RefusesWhatWouldMakeTheInterpreterDoMore) {
    const char* const records[] = {
        "notiz.txt >c:\\zul\\zul.dat",
        "notiz.txt>>c:\\zul\\pfad.dat",
        "c:\\games\\play.exe > c:\\zul\\desktop.dat",
        "spiel.exe <eingabe",
        "spiel.exe | del",
        "a.txt\r\ndel *.*",
        "spiel.exe\tx",
        "c:\\a>b\\x.exe",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        // Only the action is checked, so the other fields of a refused command are left open.
        EXPECT_EQ(DecideIconCommand(record).action, IconAction::Refused);
    }
    // The counterpart: spaces, "-", "/", ":" and "\" have to pass, or ordinary programs with
    // arguments could not be opened.
    EXPECT_TRUE(SafeForInterpreter("c:\\games\\play.exe -x /y"));
}

TEST(IconCommand, LeadsBackToTheSystemFolder) {
    struct Case {
        const char* work_folder;
        const char* drive;
        const char* change_folder;
    } const cases[] = {
        {"C:\\ZUL\\", "C:", "cd\\ZUL"},
        {"C:\\", "C:", "cd\\"},
        {"D:\\KORVEX\\ZUL\\", "D:", "cd\\KORVEX\\ZUL"},
        {"\\ZUL\\", "", "cd\\ZUL"},
        {"C:\\A>B\\", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work_folder);
        // The drive is a command of its own because cd alone does not switch drives. A folder
        // containing ">" yields two empty strings rather than a partial command.
        const FolderCommands commands = WorkFolderCommands(c.work_folder);
        EXPECT_EQ(commands.drive, c.drive);
        EXPECT_EQ(commands.change_folder, c.change_folder);
    }
}

} // namespace
} // namespace korvex
