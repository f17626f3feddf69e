// The installation's file work in this process: CopyFile's bytes, AddWindow and AddIcon on the
// window files and zul.dat, and install.dat read and carried out, bad lines included.

#include "installer/component_list.h"
#include "installer/copy_file.h"
#include "installer/instro.h"
#include "installer/screens.h"
#include "installer/window_commands.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// One unused entry as written to disk. Window files and zul.dat both consist of lines with two
// quoted strings, so the same text serves for both.
const std::string kFreeIcon = "\"\",\"\"\r\n";

// Drive C: with the medium in C:\medium (current) and the installation folder C:\zul.
class Installing : public ::testing::Test {
protected:
    // The order of these members matters: machine refers to an object owned by pc, and instro is
    // built from machine, so each must be declared after the one it uses.
    test::MachineFixture pc;
    Machine& machine = *pc.machine;
    Instro instro{machine};

    // Bare source names such as "spiel.exe" are found because the medium is the current folder,
    // while instro.path says where the installation goes. Neither folder holds a file yet, so a
    // test sees only what it writes itself and what the installer adds.
    void SetUp() override {
        fs::create_directories(pc.folder / "c/medium");
        fs::create_directories(pc.folder / "c/zul");
        machine.SetVideoMode(VideoMode::Text);
        machine.Drives().ChangeFolder("\\medium").OrRaise();
        instro.path = "C:\\zul";
    }
    void Medium(const std::string& name, const std::string& bytes) const {
        pc.folder.Write("c/medium/" + name, bytes);
    }
    std::string Installed(const std::string& name) const { return pc.folder.Read("c/zul/" + name); }
    bool IsInstalled(const std::string& name) const { return pc.folder.Exists("c/zul/" + name); }
    // Writes the list to the medium as install.dat and carries it out at once. Files the list
    // copies must be put on the medium before this call.
    void Components(const std::string& list) {
        Medium("install.dat", list);
        InstallComponents(instro);
    }
};

// The term i * 7 alone repeats every 256 bytes; i / 251 shifts each round a little. Byte 0 is 0,
// byte 256 is (1792 + 1) & 0xFF = 1 and byte 8000 is (56000 + 31) & 0xFF = 223, so a block that is
// lost, repeated or out of place shows up in the comparison.
std::string Pattern(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

TEST_F(Installing, CopyFileCopiesEveryByteWhateverTheLength) {
    // The lengths lie below, at and just above 8000, at twice that, and at two and a half times
    // that, so that both full and partly filled last blocks occur. An empty file counts as copied
    // too.
    for (size_t length : {0, 1, 5000, 8000, 8001, 16000, 20000}) {
        SCOPED_TRACE(length);
        Medium("spiel.exe", Pattern(length));
        EXPECT_EQ(CopyFile(instro, "spiel.exe", "C:\\zul"), Copied::Yes);
        EXPECT_EQ(Installed("spiel.exe"), Pattern(length));
    }
    // A longer file already there is cut to the source's length.
    pc.folder.Write("c/zul/kurz.txt", std::string(9000, 'x'));
    Medium("kurz.txt", "kurz");
    // The target folder is given with a closing backslash here and without one above; both forms
    // must lead to the same place.
    EXPECT_EQ(CopyFile(instro, "kurz.txt", "C:\\zul\\"), Copied::Yes);
    EXPECT_EQ(Installed("kurz.txt"), "kurz");
}

TEST_F(Installing, ACopyWithNothingToCopyWritesNothing) {
    // The two files of the same name differ, so a copy made by mistake would turn "alt" into
    // "neu". Copying C:\zul\alt.exe onto itself must be refused before the target is opened for
    // writing, or its bytes would be gone.
    pc.folder.Write("c/zul/alt.exe", "alt");
    Medium("alt.exe", "neu");
    struct Case {
        const char* what;
        std::string source, folder;
    };
    const Case cases[] = {
        {"a missing source", "fehlt.exe", "C:\\zul"},
        {"a missing sub-folder", "alt.exe", "C:\\zul\\apps"},
        {"the source itself", "C:\\zul\\alt.exe", "C:\\zul"},
        {"a folder as the source", "C:\\zul", "C:\\zul\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CopyFile(instro, c.source, c.folder), Copied::No);
    }
    // A missing source leaves no empty file behind, and a missing sub-folder is not created for
    // the copy.
    EXPECT_FALSE(IsInstalled("fehlt.exe"));
    EXPECT_FALSE(IsInstalled("apps"));
    EXPECT_EQ(Installed("alt.exe"), "alt");
    // The copy dialog is gone again: rows 15 to 20 are the blue background.
    const TextState& text = machine.Text();
    // Screen rows count from 1 but cells from 0, hence row - 1. One cell in each row is sampled,
    // at column index 20.
    for (int row = 15; row <= 20; ++row) {
        EXPECT_EQ(text.cells[(row - 1) * kTextColumns + 20].attribute, 0x01) << row;
    }
}

TEST_F(Installing, AddWindowWritesFortyFreeRecordsAndRegistersOnce) {
    AddWindow(instro, "spiele");
    EXPECT_EQ(Installed("spiele.hrp"), Repeated(kFreeIcon, 40));
    EXPECT_EQ(Installed("zul.dat"), "\"spiele\",\"spiele.hrp\"\r\n" + Repeated(kFreeIcon, 19));
    // The second call for "spiele" changes nothing in zul.dat. "zubehoerteile" is registered under
    // its full name, but its file name is cut to eight characters, zubehoer.hrp. Two used and 18
    // free entries make 20.
    AddWindow(instro, "spiele");
    AddWindow(instro, "zubehoerteile");
    EXPECT_EQ(Installed("zul.dat"), "\"spiele\",\"spiele.hrp\"\r\n"
                                    "\"zubehoerteile\",\"zubehoer.hrp\"\r\n" +
                                        Repeated(kFreeIcon, 18));
    EXPECT_EQ(Installed("zubehoer.hrp"), Repeated(kFreeIcon, 40));
}

TEST_F(Installing, AddWindowTakesTheFirstFreeEntryAndNoneWhenFull) {
    // The gap in the middle is filled before anything is added at the end. The three entries given
    // are then padded with 17 free ones to the full 20.
    pc.folder.Write("c/zul/zul.dat", "\"a\",\"a.hrp\"\r\n\"\",\"\"\r\n\"c\",\"c.hrp\"\r\n");
    AddWindow(instro, "b");
    EXPECT_EQ(Installed("zul.dat"), "\"a\",\"a.hrp\"\r\n\"b\",\"b.hrp\"\r\n\"c\",\"c.hrp\"\r\n" +
                                        Repeated(kFreeIcon, 17));
    std::string full;
    for (int i = 0; i < 20; ++i) {
        full += "\"w" + std::to_string(i) + "\",\"w" + std::to_string(i) + ".hrp\"\r\n";
    }
    pc.folder.Write("c/zul/zul.dat", full);
    AddWindow(instro, "neu");
    EXPECT_EQ(Installed("zul.dat"), full);
    // An entry cut in half is not written back over: nothing of zul.dat is lost.
    pc.folder.Write("c/zul/zul.dat", "\"a\",\"a.hrp\"\r\n\"b\"");
    AddWindow(instro, "halb");
    EXPECT_EQ(Installed("zul.dat"), "\"a\",\"a.hrp\"\r\n\"b\"");
}

TEST_F(Installing, AddIconFillsTheFirstFreeRecordOfAnExistingWindowFile) {
    // The window file does not exist yet, and adding an icon must not create it; only AddWindow
    // does that.
    AddIcon(instro, "spiele", "muno", "muno.zul");
    EXPECT_FALSE(IsInstalled("spiele.hrp"));
    AddWindow(instro, "spiele");
    AddIcon(instro, "spiele", "muno", "muno.zul");
    AddIcon(instro, "spiele", "muno", "muno.zul"); // no check for duplicates
    EXPECT_EQ(Installed("spiele.hrp"),
              Repeated("\"muno\",\"muno.zul\"\r\n", 2) + Repeated(kFreeIcon, 38));
    // A shorter file counts its missing records as free and is written with 40.
    pc.folder.Write("c/zul/kurz.hrp", "\"a\",\"a.txt\"\r\n\"\",\"\"\r\n\"c\",\"c.txt\"\r\n");
    AddIcon(instro, "kurz", "b", "b.txt");
    EXPECT_EQ(Installed("kurz.hrp"), "\"a\",\"a.txt\"\r\n\"b\",\"b.txt\"\r\n\"c\",\"c.txt\"\r\n" +
                                         Repeated(kFreeIcon, 37));
    // A full window file stays as it is.
    const std::string full = Repeated("\"x\",\"x.txt\"\r\n", 40);
    pc.folder.Write("c/zul/voll.hrp", full);
    AddIcon(instro, "voll", "y", "y.txt");
    EXPECT_EQ(Installed("voll.hrp"), full);
}

TEST(InstroComponentList, RecordsAreFourFieldsLowerCased) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<ComponentRecord> records;
    };
    // Fields are counted, not lines: a comma or a line end closes a field, and four fields make a
    // record. In "addwin,x\r\naddwin,y,," the first record therefore takes addwin, x, addwin and
    // y, and what is left over becomes a record of four empty fields.
    const Case cases[] = {
        {"one a line",
         "copy,spiel.exe,,\r\naddwin,spiele,,\r\n",
         {{"copy", "spiel.exe", "", ""}, {"addwin", "spiele", "", ""}}},
        {"lower-cased", "COPY,SPIEL.EXE,\\APPS,\r\n", {{"copy", "spiel.exe", "\\apps", ""}}},
        {"quoted, with a comma",
         "addicon,\"spiele\",\"Mein, Spiel\",\"\"\n",
         {{"addicon", "spiele", "mein, spiel", ""}}},
        {"blanks before a field",
         "addicon,  spiele, muno ,muno.zul\n",
         {{"addicon", "spiele", "muno", "muno.zul"}}},
        {"a last record cut short", "copy,a.txt", {{"copy", "a.txt", "", ""}}},
        {"too many fields run on into the next record",
         "copy,a.txt,,,addwin,x,,\r\n",
         {{"copy", "a.txt", "", ""}, {"addwin", "x", "", ""}}},
        {"too few fields take the next line's",
         "addwin,x\r\naddwin,y,,\r\n",
         {{"addwin", "x", "addwin", "y"}, {"", "", "", ""}}},
        {"an unclosed quote runs to the end",
         "copy,\"a.txt,,\r\naddwin,x,,\r\n",
         {{"copy", "a.txt,,\r\naddwin,x,,\r\n", "", ""}}},
        {"empty", "", {}},
        {"only line ends", "\r\n\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadComponentList(c.list), c.records);
    }
}

TEST(InstroComponentList, WhatARecordDoes) {
    struct Case {
        ComponentRecord record;
        RecordAction action;
    };
    // A window name is judged by its first eight characters, those that form the file name.
    // "zubehoer\x" is cut before its backslash and accepted, while "..\spiele" becomes "..\spiel",
    // still with a backslash, and is skipped. A record without its first field is skipped whatever
    // the others hold.
    const Case cases[] = {
        {{"copy", "a.exe", "", ""}, RecordAction::Copy},
        {{"addwin", "spiele", "", ""}, RecordAction::AddWindow},
        {{"addicon", "spiele", "muno", "muno.zul"}, RecordAction::AddIcon},
        {{"delete", "a.exe", "", ""}, RecordAction::Skipped},
        {{"copy", "", "\\apps", ""}, RecordAction::Skipped},
        {{"addwin", "", "", ""}, RecordAction::Skipped},
        {{"addicon", "", "muno", "muno.zul"}, RecordAction::Skipped},
        {{"addwin", "a:b", "", ""}, RecordAction::Skipped},
        {{"addicon", "..\\spiele", "x", "x.exe"}, RecordAction::Skipped},
        {{"addwin", "zubehoer\\x", "", ""}, RecordAction::AddWindow}, // zubehoer.hrp
        {{"", "", "", ""}, RecordAction::Skipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.command + "," + c.record.first);
        EXPECT_EQ(ActionOf(c.record), c.action);
    }
}

TEST_F(Installing, TheComponentListCopiesAndMakesWindows) {
    Medium("spiel.exe", "SPIEL");
    Medium("hallo.bas", "10 PRINT 1\r\n");
    // The sub-folder has to exist beforehand, because the copy does not make one, as the line for
    // \fehlt shows.
    fs::create_directories(pc.folder / "c/zul/apps");
    // The second field of a copy is joined to the installation folder as it stands: "\APPS",
    // lower-cased, gives C:\zul\apps, but "apps" without a backslash gives C:\zulapps, which does
    // not exist. Records that fail or are unknown, such as "format", do not stop those after them.
    Components("copy,spiel.exe,,\r\n"
               "COPY,SPIEL.EXE,\\APPS,\r\n"
               "copy,spiel.exe,apps,\r\n"
               "copy,hallo.bas,\\fehlt,\r\n"
               "copy,fehlt.exe,,\r\n"
               "addwin,Spiele,,\r\n"
               "addicon,spiele,Spiel,spiel.exe\r\n"
               "addicon,fehlt,x,x.exe\r\n"
               "format,c:,,\r\n");
    EXPECT_EQ(Installed("spiel.exe"), "SPIEL");
    EXPECT_EQ(Installed("apps/spiel.exe"), "SPIEL");
    EXPECT_TRUE(pc.folder.Exists("c/zulapps") == false); // C:\zulapps has no parent to land in
    EXPECT_FALSE(IsInstalled("fehlt.exe"));
    EXPECT_FALSE(IsInstalled("fehlt.hrp"));
    // "Spiele" and "spiele" meet in one window because the list is lower-cased as it is read; the
    // icon's label "Spiel" is stored as "spiel" for the same reason.
    EXPECT_EQ(Installed("spiele.hrp"), "\"spiel\",\"spiel.exe\"\r\n" + Repeated(kFreeIcon, 39));
    EXPECT_EQ(Installed("zul.dat"), "\"spiele\",\"spiele.hrp\"\r\n" + Repeated(kFreeIcon, 19));
}

TEST_F(Installing, BadLinesNeverWriteOutsideTheFolderNorRegisterAMissingFile) {
    Components("addwin,a:b,,\r\n"           // no file name
               "addwin,..\\..\\..\\x,,\r\n" // its first 8 characters name a folder up
               "addwin,,,\r\n"              // no name at all
               "addicon,a:b,x,x.exe\r\n"
               "copy,,,\r\n"
               "\x01\x02\xff,\"\r\n");
    // Each addwin here is refused before the registration, so zul.dat is not even created.
    EXPECT_FALSE(IsInstalled("zul.dat"));
    std::vector<std::string> files;
    // The whole drive is listed, folders included, so a stray file anywhere on it fails the test.
    // The iterator promises no order, hence the sort before comparing.
    for (const auto& entry : fs::recursive_directory_iterator(pc.folder / "c")) {
        files.push_back(entry.path().lexically_relative(pc.folder / "c").string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"medium", "medium/install.dat", "zul"}));
}

TEST_F(Installing, AMissingListDoesNothingAndAnEmptyOneIsDeleted) {
    // SetUp writes no install.dat, so this call must come before Components puts one on the
    // medium. It has to return quietly and leave the installation folder empty.
    InstallComponents(instro);
    EXPECT_TRUE(fs::is_empty(pc.folder / "c/zul"));
    Components("");
    // An empty list is removed from the medium, unlike the list of bad lines in the test before,
    // which is still there after its run.
    EXPECT_FALSE(pc.folder.Exists("c/medium/install.dat"));
    EXPECT_TRUE(fs::is_empty(pc.folder / "c/zul"));
}

} // namespace
} // namespace korvex
