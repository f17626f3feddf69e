// The working files as the boot reads them: pfad.dat's settings, desktop.dat with its corrections
// and open-window count, zul.dat, and the rebuild from the restart point that rereads nothing.
#include "common/write_form.h"
#include "server/boot/boot.h"
#include "server/boot/settings.h"
#include "server/windows/window_files.h"
#include "server/windows/window_table.h"
#include "server/zul.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

std::string WindowRecords(int count, int depth) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "10,10,100,100," + std::to_string(depth) + ",\"W" + std::to_string(i) + "\"\r\n";
    }
    return text;
}

std::array<int, 5> Fields(const WindowSlot& slot) {
    return {slot.X1, slot.Y1, slot.X2, slot.Y2, slot.Depth};
}

TEST(BootSettings, ReadsBothLinesAndEndsTheFolderWithABackslash) {
    struct Case {
        std::string folder, expected;
    } cases[] = {
        {"C:\\zul", "C:\\zul\\"},
        {"C:\\zul\\", "C:\\zul\\"},
        {"C:\\", "C:\\"},
        {"", "\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        WriteFormReader reader("\"" + c.folder + "\",\"0\",\"saver.exe\",30\r\n1,2,3,4,5,6,7\r\n");
        const Settings settings = ReadSettings(reader);
        EXPECT_EQ(settings.WorkFolder, c.expected);
        EXPECT_EQ(settings.EditLevel, "0");
        EXPECT_EQ(settings.SaverCommand, "saver.exe");
        EXPECT_EQ(settings.SaverDelay, 30);
        EXPECT_EQ(settings.ActiveTitleColour, 1);
        EXPECT_EQ(settings.DesktopColour, 4);
        EXPECT_EQ(settings.TaskTextColour, 7);
    }
}

TEST(BootSettings, AFileThatEndsEarlyIsInputPastEnd) {
    for (const std::string text : {"", "\"C:\\ZUL\",\"2\",\"\",0\r\n", "\"C:\\ZUL\",\"2\"\r\n"}) {
        SCOPED_TRACE(text);
        WriteFormReader reader(text);
        try {
            ReadSettings(reader);
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Code(), ErrorCode::InputPastEnd);
        }
    }
}

TEST(BootSettings, EditLevelIsReadAsANumber) {
    struct Case {
        std::string level;
        double number;
    } cases[] = {{"2", 2}, {"0", 0}, {"", 0}, {"x", 0}, {" 1", 1}, {"3abc", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Settings settings;
        settings.EditLevel = c.level;
        EXPECT_EQ(EditLevelNumber(settings), c.number);
    }
}

TEST(BootWindowTable, CorrectsEachRecordAsItIsRead) {
    struct Case {
        std::string record;
        WindowSlot expected;
    } cases[] = {
        {"400,190,500,195,1,\"X\"", {299, 164, 319, 180, 1, "X"}},
        {"319,180,319,180,1,\"Y\"", {319, 180, 319, 180, 1, "Y"}},
        {"320,181,320,181,2,\"Z\"", {299, 164, 319, 180, 2, "Z"}},
        {"-5,-5,10,10,0,\"\"", {-5, -5, 10, 10, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        WriteFormReader reader(c.record + "\r\n");
        const WindowSlot slot = ReadWindowTable(reader).Slot(1);
        EXPECT_EQ(Fields(slot), Fields(c.expected));
        EXPECT_EQ(slot.Title, c.expected.Title);
    }
}

TEST(BootWindowTable, CountsTheRecordsWithADepthAsOpenWindows) {
    std::string text = "10,10,100,100,1,\"A\"\r\n0,0,0,0,0,\"\"\r\n10,10,100,100,3,\"B\"\r\n"
                       "10,10,100,100,2,\"C\"\r\n";
    for (int i = 5; i <= 30; ++i) {
        text += "0,0,0,0,0,\"\"\r\n";
    }
    WriteFormReader reader(text);
    const WindowTable table = ReadWindowTable(reader);
    EXPECT_EQ(table.OpenWindowCount, 3);
    EXPECT_EQ(table.Slot(3).Title, "B");
}

// More than 30 records is outside the format: the first 30 fill the table, the rest is not read.
TEST(BootWindowTable, ReadsAtMostThirtyRecords) {
    WriteFormReader reader(WindowRecords(35, 1));
    const WindowTable table = ReadWindowTable(reader);
    EXPECT_EQ(table.OpenWindowCount, 30);
    EXPECT_EQ(table.Slot(30).Title, "W30");
}

TEST(BootWindowTable, AnEmptyFileIsInputPastEnd) {
    WriteFormReader reader("");
    try {
        ReadWindowTable(reader);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Code(), ErrorCode::InputPastEnd);
        EXPECT_EQ(ErrorNumber(error.Code()), 62);
    }
}

TEST(BootWindowTable, KeepsAnOverLongTitleWhole) {
    const std::string title(500, 'T');
    WriteFormReader reader("10,10,100,100,1,\"" + title + "\"\r\n");
    EXPECT_EQ(ReadWindowTable(reader).Slot(1).Title, title);
}

// zul.dat is tested for its end before each record: an empty file is an empty table; more than
// 20 entries is outside the format and the entries past the 20th are not read.
TEST(BootWindowFileTable, ReadsUntilTheEndAndAtMostTwentyEntries) {
    struct Case {
        int entries, expected;
    } cases[] = {{0, 0}, {1, 1}, {20, 20}, {25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string text;
        for (int i = 1; i <= c.entries; ++i) {
            text += "\"W" + std::to_string(i) + "\",\"w" + std::to_string(i) + ".hrp\"\r\n";
        }
        WriteFormReader reader(text);
        const WindowFileTable table = ReadWindowFileTable(reader);
        int filled = 0;
        for (int e = 1; e <= kWindowFileEntries; ++e) {
            filled += table.Entry(e).WindowName.empty() ? 0 : 1;
        }
        EXPECT_EQ(filled, c.expected);
    }
}

// The first pass prints the log, reads the files and waits half a second; a rebuild from the
// restart point needs none of the files any more, prints nothing and does not wait.
TEST(BootRestart, ARebuildRereadsNothingAndPrintsNothing) {
    test::ZulFolder installation;
    installation.SetWindows({{20, 20, 150, 120, 1, "Programme"}});
    std::unique_ptr<Machine> machine = installation.StartMachine();
    Zul zul(*machine);
    StartBoot(zul);
    const double before_first = machine->SecondsSinceMidnight();
    BuildScreen(zul);
    EXPECT_GE(machine->SecondsSinceMidnight() - before_first, 0.5);
    EXPECT_TRUE(zul.boot.BootDone);
    EXPECT_EQ(zul.windows.OpenWindowCount, 1);
    const std::string log = TextShotCharacters(machine->Text());

    for (const char* name : {"maus.dat", "desktop.dat", "zul.dat", "pfad.dat"}) {
        installation.Remove(name);
    }
    machine->SetVideoMode(VideoMode::Text); // as after a DOS program
    zul.boot.ReloadRequested = true;
    const double before_rebuild = machine->SecondsSinceMidnight();
    BuildScreen(zul);
    EXPECT_LT(machine->SecondsSinceMidnight() - before_rebuild, 0.5);
    EXPECT_FALSE(zul.boot.ReloadRequested);
    EXPECT_EQ(machine->GetVideoMode(), VideoMode::Graphics);
    EXPECT_EQ(zul.windows.OpenWindowCount, 1);
    EXPECT_EQ(zul.windows.Slot(1).Title, "Programme");
    EXPECT_EQ(zul.screen.Point(1, 1), zul.settings.DesktopColour);
    // Leaving for the DOS program cleared the text screen, and the rebuild printed nothing on it.
    EXPECT_EQ(TextShotCharacters(machine->Text()).find("Suche"), std::string::npos);
    EXPECT_NE(log.find("Suche Dateien"), std::string::npos);
}

} // namespace
} // namespace korvex
