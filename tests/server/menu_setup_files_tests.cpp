// What the menu setup writes: new windows in zul.dat with their window files, and new icons in
// a window file; and what it leaves alone.
#include "common/write_form.h"
#include "server/menus/menu_setup_files.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// A free entry is two empty quoted strings and CR LF. The same bytes serve as a free line of
// zul.dat and as a free record of a window file.
const std::string kFreeLine = "\"\",\"\"\r\n";

std::string Lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

class MenuSetupFiles : public ::testing::Test {
protected:
    // Must stay above drives: members are initialised in the order of their declaration, and
    // MakeDrives already creates a directory in this folder.
    test::TempFolder folder;
    DosDrives drives = MakeDrives();

    // Gives drive C, index 2, a real directory and leaves the other 25 roots empty, so a name on
    // another drive has no folder behind it.
    DosDrives MakeDrives() {
        std::filesystem::create_directories(folder / "c");
        std::array<std::string, 26> roots{};
        roots['C' - 'A'] = (folder / "c").string();
        return DosDrives::WithDrives(roots);
    }
    // Names are relative to the directory of drive C, which is where the functions under test find
    // a bare name such as zul.dat.
    void Write(const std::string& name, const std::string& bytes) {
        folder.Write("c/" + name, bytes);
    }
    std::string Read(const std::string& name) { return folder.Read("c/" + name); }
    bool Exists(const std::string& name) { return folder.Exists("c/" + name); }
    // Parses zul.dat anew at each call, so a test sees the entries written just before and does
    // not work with an old table.
    WindowFileTable Table() {
        WriteFormReader reader(Read("zul.dat"));
        return ReadWindowFileTable(reader);
    }
};

TEST_F(MenuSetupFiles, NewWindowTakesTheFirstFreeLineAndGetsFortyFreeRecords) {
    Write("zul.dat", Lines(kFreeLine, 20));
    EXPECT_EQ(RegisterNewWindow(drives, "Spiele"), NewWindowResult::Registered);
    // The entry replaces a free line and is not inserted before it, so the 20 lines stay 20.
    EXPECT_EQ(Read("zul.dat"), "\"Spiele\",\"Spiele.hrp\"\r\n" + Lines(kFreeLine, 19));
    EXPECT_EQ(Read("Spiele.hrp"), Lines(kFreeLine, 40));

    // The next one goes to line 2; the file name is the first 8 characters, zul.dat keeps the
    // whole name.
    EXPECT_EQ(RegisterNewWindow(drives, "Anwendungen"), NewWindowResult::Registered);
    EXPECT_EQ(Table().Entry(2).WindowName, "Anwendungen");
    EXPECT_EQ(Table().Entry(2).WindowFile, "Anwendun.hrp");
    EXPECT_TRUE(Exists("Anwendun.hrp"));
}

TEST_F(MenuSetupFiles, NewWindowFillsAGapAndWritesTwentyLines) {
    Write("zul.dat",
          "\"A\",\"a.hrp\"\r\n" + kFreeLine + "\"B\",\"b.hrp\"\r\n" + Lines(kFreeLine, 17));
    EXPECT_EQ(RegisterNewWindow(drives, "Neu"), NewWindowResult::Registered);
    EXPECT_EQ(Read("zul.dat"), "\"A\",\"a.hrp\"\r\n\"Neu\",\"Neu.hrp\"\r\n\"B\",\"b.hrp\"\r\n" +
                                   Lines(kFreeLine, 17));
}

TEST_F(MenuSetupFiles, NewWindowChangesNothingWhenItCannotBeRegistered) {
    struct Case {
        const char* what;
        std::string zul_dat;
        std::string name;
        NewWindowResult result;
    };
    const std::string twenty_used = Lines("\"W\",\"w.hrp\"\r\n", 20);
    // "Spielerei" is cut to "Spielere" and so meets the file of Spielereien, though the two window
    // names differ. A missing line does not count as a free one: a zul.dat of a single used line
    // is full, even if it is 19 lines short of 20.
    const Case cases[] = {
        {"no free line", twenty_used, "Neu", NewWindowResult::NoFreeEntry},
        {"a short zul.dat whose lines are all used", "\"W\",\"w.hrp\"\r\n", "Neu",
         NewWindowResult::NoFreeEntry},
        // The first 8 characters name the window file of a registered window.
        {"the file of another window",
         "\"Spielereien\",\"Spielere.hrp\"\r\n" + Lines(kFreeLine, 19), "Spielerei",
         NewWindowResult::FileInUse},
        {"the same file in another case", "\"x\",\"SPIELE.HRP\"\r\n" + Lines(kFreeLine, 19),
         "spiele", NewWindowResult::FileInUse},
        // Names the file system refuses, or that would lead out of the current folder.
        {"a comma", Lines(kFreeLine, 20), "a,b", NewWindowResult::FileRefused},
        {"a folder", Lines(kFreeLine, 20), "zul\\x", NewWindowResult::FileRefused},
        {"a drive", Lines(kFreeLine, 20), "d:x", NewWindowResult::FileRefused},
        {"a root", Lines(kFreeLine, 20), "\\x", NewWindowResult::FileRefused},
    };
    // Both files hold an icon before the loop starts, so a registration that filled them with free
    // records would show in the checks after it.
    Write("Spielere.hrp", "\"Muno\",\"muno.zul\"\r\n" + Lines(kFreeLine, 39));
    Write("SPIELE.HRP", "\"Mazo\",\"mazo.zul\"\r\n" + Lines(kFreeLine, 39));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("zul.dat", c.zul_dat);
        EXPECT_EQ(RegisterNewWindow(drives, c.name), c.result);
        // A refusal has to come before zul.dat is touched, or at least leave the same bytes
        // behind.
        EXPECT_EQ(Read("zul.dat"), c.zul_dat);
    }
    EXPECT_EQ(Read("Spielere.hrp"), "\"Muno\",\"muno.zul\"\r\n" + Lines(kFreeLine, 39));
    EXPECT_EQ(Read("SPIELE.HRP"), "\"Mazo\",\"mazo.zul\"\r\n" + Lines(kFreeLine, 39));
    // This is where "zul\x" would end up if its backslash were taken as a folder separator.
    EXPECT_FALSE(Exists("zul/x.hrp"));
}

TEST_F(MenuSetupFiles, NewWindowKeepsAFileThatHoldsSomethingEvenUnregistered) {
    Write("zul.dat", Lines(kFreeLine, 20));
    Write("Alt.hrp", "\"Liesmich\",\"readme.txt\"\r\n");
    // All 20 lines are free and none names Alt.hrp, so the refusal rests on the file's content
    // alone.
    EXPECT_EQ(RegisterNewWindow(drives, "Alt"), NewWindowResult::FileInUse);
    EXPECT_EQ(Read("Alt.hrp"), "\"Liesmich\",\"readme.txt\"\r\n");
    // An empty leftover belongs to nobody: it becomes the new window's file.
    Write("Leer.hrp", "");
    EXPECT_EQ(RegisterNewWindow(drives, "Leer"), NewWindowResult::Registered);
    EXPECT_EQ(Read("Leer.hrp"), Lines(kFreeLine, 40));
}

TEST_F(MenuSetupFiles, NewIconGoesToTheFirstFreeRecordAndTheFileKeepsItsLines) {
    Write("zul.dat", "\"Spiele\",\"spiele.hrp\"\r\n" + Lines(kFreeLine, 19));
    Write("spiele.hrp",
          "\"Muno\",\"muno.zul\"\r\n" + kFreeLine + "\"Mazo\",\"mazo.zul\"\r\n" + kFreeLine);
    // Record 2 is the first free one. The file has four lines and keeps four; it is not filled up
    // to 40 as a new window's file is.
    EXPECT_EQ(AddIconToWindowFile(drives, Table(), "Spiele", "Editor", "c:\\dos\\edit.com"),
              NewIconResult::Added);
    EXPECT_EQ(Read("spiele.hrp"), "\"Muno\",\"muno.zul\"\r\n\"Editor\",\"c:\\dos\\edit.com\"\r\n"
                                  "\"Mazo\",\"mazo.zul\"\r\n" +
                                      kFreeLine);
    // Program and file are taken as typed, blanks and empty strings included.
    EXPECT_EQ(AddIconToWindowFile(drives, Table(), "Spiele", "  ", ""), NewIconResult::Added);
    // The second icon went to record 4, the last line. Searching backwards for a CR LF followed by
    // a quote passes over the one that ends the file, and + 2 steps over the CR LF found, which
    // leaves just the last line.
    EXPECT_EQ(Read("spiele.hrp").substr(Read("spiele.hrp").rfind("\r\n\"") + 2), "\"  \",\"\"\r\n");
}

TEST_F(MenuSetupFiles, NewIconChangesNothingWithoutAWindowFileOrAFreeRecord) {
    const std::string full = Lines("\"X\",\"x.exe\"\r\n", 40);
    // The table has one entry with a full file, one with a title but an empty file field, and 18
    // free ones.
    Write("zul.dat", "\"Voll\",\"voll.hrp\"\r\n\"Ohne\",\"\"\r\n" + Lines(kFreeLine, 18));
    Write("voll.hrp", full);
    struct Case {
        const char* what;
        std::string title;
        NewIconResult result;
    };
    const Case cases[] = {
        {"all 40 records in use", "Voll", NewIconResult::NoFreeRecord},
        {"a title without an entry", "OHNE NAME", NewIconResult::NoWindowFile},
        {"an entry without a window file", "Ohne", NewIconResult::NoWindowFile},
        // The empty title finds the first free entry, which has no window file.
        {"the empty title", "", NewIconResult::NoWindowFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddIconToWindowFile(drives, Table(), c.title, "P", "p.exe"), c.result);
        // Checked after each case, because an icon added for the wrong title could end up in this
        // file.
        EXPECT_EQ(Read("voll.hrp"), full);
    }
}

TEST_F(MenuSetupFiles, NewIconKeepsRecordsPastTheFortieth) {
    Write("zul.dat", "\"Lang\",\"lang.hrp\"\r\n");
    const std::string tail = "\"Rest\",\"rest.txt\"\r\n";
    // There are 39 used records, a free 40th and a used 41st. The icon takes record 40, and the
    // line behind it has to survive: writing back just 40 records would lose "Rest".
    Write("lang.hrp", Lines("\"X\",\"x.exe\"\r\n", 39) + kFreeLine + tail);
    EXPECT_EQ(AddIconToWindowFile(drives, Table(), "Lang", "P", "p.exe"), NewIconResult::Added);
    EXPECT_EQ(Read("lang.hrp"), Lines("\"X\",\"x.exe\"\r\n", 39) + "\"P\",\"p.exe\"\r\n" + tail);
}

TEST_F(MenuSetupFiles, MissingFilesRaiseTheirError) {
    EXPECT_THROW(RegisterNewWindow(drives, "Neu"), RunTimeError); // no zul.dat
    Write("zul.dat", "\"Weg\",\"weg.hrp\"\r\n");
    // The entry names weg.hrp, but there is no such file. That raises an error, unlike an entry
    // with an empty file field, which gives NoWindowFile.
    EXPECT_THROW(AddIconToWindowFile(drives, Table(), "Weg", "P", "p.exe"), RunTimeError);
}

} // namespace
} // namespace korvex
