// WANDR as the server runs it: one process per event on a shared console, browsing a prepared
// drive C: and a second drive D:, looked at through the screen and the files it writes.

#include "common/window_file.h"
#include "common/write_form.h"
#include "platform/console/console_file.h"
#include "tests/confinement.h"
#include "tests/process_runner.h"
#include "tests/server/zul_folder.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// The window's inside (54, 36)-(196, 146): list area 43 to 139, 12 rows; the folder column
// from x 54, the column rules at 107 to 109, file icons at 111 and file names at 118.
constexpr int kX1 = 54, kTop = 43;
constexpr int kFolderIconX = kX1 + 1, kFolderNameX = kX1 + 7;
constexpr int kFileIconX = kX1 + 57, kFileNameX = kX1 + 64;
constexpr int kFolderClickX = 70, kFileClickX = 150;
constexpr int kUpperBandY = 40, kLowerBandY = 142;

int RowTop(int r) {
    return kTop + 8 * r - 7;
}

int RowClickY(int r) {
    return RowTop(r) + 3;
}

class WandrRuns : public ::testing::Test {
protected:
    test::TempFolder folder;

    void SetUp() override {
        for (const char* name :
             {"c/AUTOEXEC.BAT", "c/CONFIG.SYS", "c/GAME.BAS", "c/LIESMICH.TXT", "c/PIC.PCX",
              "c/X.ZIP", "c/README", "c/ZUL/pos.dat", "d/GAMES/MAZE.EXE", "d/GAMES/NOTES.DOC"}) {
            folder.Write(name, "");
        }
        for (const char* name : {"c/DOS/UTIL", "c/GAMES", "c/OLD.BAK"}) {
            fs::create_directories(folder / name);
        }
        for (int i = 1; i <= 20; ++i) {
            folder.Write("c/DOS/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".EXE",
                         "");
        }
        folder.Write("c/ZUL/pos.dat", "54,36,196,146\r\n");
    }
    int Wandr(const std::string& tail) {
        const std::map<std::string, std::string> settings{
            {"KORVEX_CONSOLE", (folder / "console").string()},
            {"KORVEX_DRIVE_C", (folder / "c").string()},
            {"KORVEX_DRIVE_D", (folder / "d").string()},
            {"KORVEX_CLOCK", "12:00:00"}};
        return test::RunProcess({test::DistProgram("wandr.exe"), tail}, settings, folder / "c/ZUL",
                                folder / "stderr");
    }
    int ClickAt(int x, int y) {
        folder.Write("c/ZUL/cursor.dat", std::to_string(x) + "," + std::to_string(y) + "\r\n");
        return Wandr("  mouse");
    }
    std::string State() const { return folder.Read("c/wandr2.dat"); }
    // The picture, with the desktop outside the window painted in colour 5 before the run.
    std::vector<uint8_t> Screen() const {
        auto mapped = MapConsole((folder / "console").string());
        EXPECT_TRUE(mapped.Ok());
        if (!mapped.Ok()) {
            return std::vector<uint8_t>(kVideoBytes);
        }
        std::vector<uint8_t> video(mapped.Value().state->video,
                                   mapped.Value().state->video + kVideoBytes);
        UnmapConsole(mapped.Value().state);
        return video;
    }
    void PaintDesktop() const {
        auto mapped = MapConsole((folder / "console").string());
        ASSERT_TRUE(mapped.Ok());
        std::memset(mapped.Value().state->video, 5, kVideoBytes);
        UnmapConsole(mapped.Value().state);
    }
};

// The name drawn in colour 12 with its icon: a folder icon's yellow inside, or a file icon's
// inside in its type colour (grey outline, black cut corner, grey fold).
void ExpectFolderRow(const std::vector<uint8_t>& shot, int r, const std::string& name) {
    SCOPED_TRACE("folder row " + std::to_string(r) + " " + name);
    const int y = RowTop(r);
    EXPECT_EQ(test::TextColours(shot, name, kFolderNameX, y), std::set<int>{12});
    EXPECT_EQ(test::ShotPixel(shot, kFolderIconX, y), 7);
    EXPECT_EQ(test::ShotPixel(shot, kFolderIconX + 5, y + 4), 7);
    EXPECT_EQ(test::ShotPixel(shot, kFolderIconX + 1, y + 1), 14);
    EXPECT_EQ(test::ShotPixel(shot, kFolderIconX + 4, y + 3), 14);
    EXPECT_EQ(test::ShotPixel(shot, kFolderIconX + 4, y), 0); // beside the tab
}

void ExpectFileRow(const std::vector<uint8_t>& shot, int r, const std::string& name, int colour) {
    SCOPED_TRACE("file row " + std::to_string(r) + " " + name);
    const int y = RowTop(r);
    EXPECT_EQ(test::TextColours(shot, name, kFileNameX, y), std::set<int>{12});
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX, y), 7);
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX + 4, y + 4), 7);
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX + 4, y), 0);
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX + 3, y + 1), 7);
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX + 1, y + 1), colour);
    EXPECT_EQ(test::ShotPixel(shot, kFileIconX + 2, y + 3), colour);
}

void ExpectEmptyRow(const std::vector<uint8_t>& shot, int x1, int x2, int r) {
    for (int y = RowTop(r); y < RowTop(r) + 8; ++y) {
        for (int x = x1; x <= x2; ++x) {
            ASSERT_EQ(test::ShotPixel(shot, x, y), 0) << x << "," << y;
        }
    }
}

TEST_F(WandrRuns, InitShowsTheRootOfCInTwoColumns) {
    ASSERT_EQ(Wandr("  init"), 0);
    PaintDesktop();
    ASSERT_EQ(Wandr("  INIT"), 0);
    EXPECT_EQ(State(), "\"C:\\\",0,0\r\n");
    EXPECT_FALSE(folder.Exists("c/ZUL/wandr.dat"));
    const std::vector<uint8_t> shot = Screen();
    for (int i = 0; i < kVideoBytes; ++i) {
        const int x = i % kScreenWidth, y = i / kScreenWidth;
        if (x < 54 || x > 196 || y < 36 || y > 146) {
            ASSERT_EQ(shot[i], 5) << "outside the area at " << x << "," << y;
        }
    }
    for (int x = 54; x <= 196; ++x) {
        ASSERT_EQ(test::ShotPixel(shot, x, 42), 15) << x;
        ASSERT_EQ(test::ShotPixel(shot, x, 140), 15) << x;
    }
    for (int y = 43; y <= 139; ++y) {
        ASSERT_EQ(test::ShotPixel(shot, 107, y), 15) << y;
        ASSERT_EQ(test::ShotPixel(shot, 108, y), 7) << y;
        ASSERT_EQ(test::ShotPixel(shot, 109, y), 8) << y;
    }
    // No parent entry at a root; a file without a dot among the folders; the drives follow.
    const char* folders[] = {"DOS", "GAMES", "README", "ZUL", "[A:]", "[B:]", "[C:]", "[D:]"};
    for (int r = 1; r <= 8; ++r) {
        ExpectFolderRow(shot, r, folders[r - 1]);
    }
    ExpectFolderRow(shot, 12, "[H:]");
    // Files in name order, a folder with a dot among them, each icon in its type's colour; the
    // state file of the first run lies at C:\ too.
    const struct {
        const char* name;
        int colour;
    } files[] = {{"AUTOEXEC.BAT", 10}, {"CONFIG.SYS", 4}, {"GAME.BAS", 13},   {"LIESMICH.TXT", 15},
                 {"OLD.BAK", 0},       {"PIC.PCX", 11},   {"wandr2.dat", 15}, {"X.ZIP", 0}};
    for (int r = 1; r <= 8; ++r) {
        ExpectFileRow(shot, r, files[r - 1].name, files[r - 1].colour);
    }
    ExpectEmptyRow(shot, 110, 196, 9);
}

// A walk through both drives: into a folder, a page down, up to the bare drive, to D: and into a
// folder there, and to a drive with no folder behind it.
TEST_F(WandrRuns, FolderAndDriveEntriesNavigate) {
    ASSERT_EQ(Wandr("  init"), 0);
    struct Step {
        int x, y;
        const char* state;
        const char* first_folder; // folder row 1 afterwards
        const char* first_file;   // file row 1 afterwards, "" for none
    } steps[] = {
        {kFolderClickX, RowClickY(1), "\"C:\\DOS\",0,0\r\n", "[..]", "F01.EXE"},
        {kFileClickX, kLowerBandY, "\"C:\\DOS\",0,12\r\n", "[..]", "F13.EXE"},
        {kFileClickX, kLowerBandY, "\"C:\\DOS\",0,21\r\n", "[..]", ""},
        {kFileClickX, kLowerBandY, "\"C:\\DOS\",0,21\r\n", "[..]", ""},
        {kFolderClickX, kLowerBandY, "\"C:\\DOS\",12,21\r\n", "[K:]", ""},
        {kFolderClickX, kUpperBandY, "\"C:\\DOS\",0,21\r\n", "[..]", ""},
        {kFolderClickX, RowClickY(2), "\"C:\\DOS\\UTIL\",0,0\r\n", "[..]", ""},
        {kFolderClickX, RowClickY(1), "\"C:\\DOS\",0,0\r\n", "[..]", "F01.EXE"},
        {kFolderClickX, RowClickY(1), "\"C:\",0,0\r\n", "DOS", "AUTOEXEC.BAT"},
        {kFolderClickX, RowClickY(8), "\"D:\",0,0\r\n", "GAMES", ""},
        {kFolderClickX, RowClickY(1), "\"D:\\GAMES\",0,0\r\n", "[..]", "MAZE.EXE"},
        {kFolderClickX, kLowerBandY, "\"D:\\GAMES\",12,0\r\n", "[L:]", "MAZE.EXE"},
        {kFolderClickX, RowClickY(6), "\"Q:\",0,0\r\n", "[A:]", ""},
        {kFolderClickX, RowClickY(1), "\"A:\",0,0\r\n", "[A:]", ""},
        {kFolderClickX, RowClickY(1), "\"A:\",0,0\r\n", "[A:]", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        ASSERT_EQ(ClickAt(step.x, step.y), 0) << folder.Read("stderr");
        EXPECT_EQ(State(), step.state);
        const std::vector<uint8_t> shot = Screen();
        ExpectFolderRow(shot, 1, step.first_folder);
        if (*step.first_file == '\0') {
            ExpectEmptyRow(shot, 110, 196, 1);
        } else {
            EXPECT_EQ(test::TextColours(shot, step.first_file, kFileNameX, RowTop(1)),
                      std::set<int>{12});
        }
    }
    EXPECT_FALSE(folder.Exists("c/ZUL/wandr.dat"));
    EXPECT_FALSE(folder.Exists("c/ZUL/wandrer.hrp"));
}

// The window file of picked files, byte for byte, as the server reads it: each click on a file
// takes the next free record, twice for the same file, and none once all 40 are in use.
TEST_F(WandrRuns, ClickedFilesBecomeIconsOfWandrerHrp) {
    ASSERT_EQ(Wandr("  init"), 0);
    const std::string free_record = "\"\",\"\"\r\n";
    std::string expected;
    for (const char* record :
         {"\"AUTOEXEC.BAT\",\"C:\\AUTOEXEC.BAT\"\r\n", "\"AUTOEXEC.BAT\",\"C:\\AUTOEXEC.BAT\"\r\n",
          "\"X.ZIP\",\"C:\\X.ZIP\"\r\n"}) {
        expected += record;
    }
    for (int r : {1, 1, 8}) {
        ASSERT_EQ(ClickAt(kFileClickX, RowClickY(r)), 0);
    }
    std::string file = expected;
    for (int i = 3; i < 40; ++i) {
        file += free_record;
    }
    EXPECT_EQ(folder.Read("c/ZUL/wandrer.hrp"), file);
    EXPECT_EQ(State(), "\"C:\\\",0,0\r\n");

    // The server's reader of window files finds the same icons.
    WriteFormReader reader(folder.Read("c/ZUL/wandrer.hrp"));
    const std::vector<IconRecord> records =
        ReadIconRecords(reader, kIconRecords, FirstRecord::ReadBeforeEnd);
    ASSERT_EQ(records.size(), 40u);
    EXPECT_EQ(records[2], (IconRecord{"X.ZIP", "C:\\X.ZIP"}));
    EXPECT_TRUE(records[3].Empty());

    // In a folder below the root the path gets its backslash; a full file stays as it was.
    ASSERT_EQ(ClickAt(kFolderClickX, RowClickY(1)), 0);
    ASSERT_EQ(ClickAt(kFileClickX, RowClickY(1)), 0);
    std::string full;
    for (int i = 0; i < 40; ++i) {
        full += "\"F01.EXE\",\"C:\\DOS\\F01.EXE\"\r\n";
    }
    EXPECT_EQ(folder.Read("c/ZUL/wandrer.hrp").substr(0, expected.size()), expected);
    EXPECT_NE(folder.Read("c/ZUL/wandrer.hrp").find("\"F01.EXE\",\"C:\\DOS\\F01.EXE\"\r\n"),
              std::string::npos);
    folder.Write("c/ZUL/wandrer.hrp", full.substr(0, full.size() - 2)); // no last line end
    ASSERT_EQ(ClickAt(kFileClickX, RowClickY(2)), 0);
    EXPECT_EQ(folder.Read("c/ZUL/wandrer.hrp"), full);
}

// 5,000 files: the list holds 4,000, and the file column scrolls to its end and back.
TEST_F(WandrRuns, AFolderOfFiveThousandFilesScrollsToItsEnd) {
    for (int i = 1; i <= 5000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "N%04d.TXT", i);
        folder.Write(std::string("c/BIG/") + name, "");
    }
    folder.Write("c/wandr2.dat", "\"C:\\BIG\",0,3980\r\n");
    ASSERT_EQ(ClickAt(kFileClickX, kLowerBandY), 0);
    EXPECT_EQ(State(), "\"C:\\BIG\",0,3992\r\n");
    std::vector<uint8_t> shot = Screen();
    ExpectFileRow(shot, 8, "N4000.TXT", 15);
    ExpectEmptyRow(shot, 110, 196, 9);

    ASSERT_EQ(ClickAt(kFileClickX, kLowerBandY), 0);
    EXPECT_EQ(State(), "\"C:\\BIG\",0,4001\r\n");
    ExpectEmptyRow(Screen(), 110, 196, 1);
    ASSERT_EQ(ClickAt(kFileClickX, kLowerBandY), 0);
    EXPECT_EQ(State(), "\"C:\\BIG\",0,4001\r\n");

    ASSERT_EQ(ClickAt(kFileClickX, kUpperBandY), 0);
    EXPECT_EQ(State(), "\"C:\\BIG\",0,3989\r\n");
    shot = Screen();
    ExpectFileRow(shot, 1, "N3990.TXT", 15);
    ExpectFileRow(shot, 11, "N4000.TXT", 15);
    ExpectEmptyRow(shot, 110, 196, 12);
    EXPECT_FALSE(folder.Exists("c/ZUL/wandr.dat"));
}

// Whatever the state file holds, the listing stays on the drives: a path that climbs above the
// root stays at it, a host path or one that would change the listing's command lists nothing
// but the drive entries, and a state whose path is no DOS path is the start state. Nothing
// outside the drives is written.
TEST_F(WandrRuns, HostilePathsInTheStateFileStayInsideTheDrives) {
    folder.Write("etc/SECRET.TXT", "");
    folder.Write("c/ETC/INSIDE.TXT", "");
    struct Case {
        std::string path;
        const char* first_file; // "" for none
    } cases[] = {
        {"C:\\..\\..\\etc", "INSIDE.TXT"},
        {"C:\\..\\..\\..\\..", "AUTOEXEC.BAT"},
        {(folder / "etc").string(), ""},
        {"C:\\ETC /s", ""},
        {"C:\\ETC >..\\..\\x.txt", "AUTOEXEC.BAT"}, // no DOS path: the start state
        {"C:\\a\"b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        folder.Write("c/wandr2.dat", WriteFormLine().String(c.path).Integer(0).Integer(0).Text());
        ASSERT_EQ(ClickAt(kFileClickX, kUpperBandY), 0); // redraws the column at its top
        const std::vector<uint8_t> shot = Screen();
        if (*c.first_file == '\0') {
            ExpectEmptyRow(shot, 110, 196, 1);
        } else {
            EXPECT_EQ(test::TextColours(shot, c.first_file, kFileNameX, RowTop(1)),
                      std::set<int>{12});
        }
        EXPECT_NE(test::TextColours(shot, "SECRET.TXT", kFileNameX, RowTop(1)), std::set<int>{12});
    }
    std::set<std::string> outside;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        const std::string relative = fs::relative(entry.path(), folder.Path()).string();
        if (relative.rfind("c", 0) != 0 && relative.rfind("d", 0) != 0 && relative != "console" &&
            relative != "stderr") {
            outside.insert(relative);
        }
    }
    EXPECT_EQ(outside, (std::set<std::string>{"etc", "etc/SECRET.TXT"}));
}

// Every hostile path of the shared table, in the state file (as it stands and as a folder of the
// root would make it) and as the name of a folder in the root, through the clicks that list,
// open the first folders and pick the first files: nothing beside the drives is read or written.
class WandrHostilePaths : public WandrRuns,
                          public ::testing::WithParamInterface<test::HostilePath> {
protected:
    test::Sentinel sentinel{folder / "c", {"console", "stderr", "d"}};

    void TearDown() override {
        EXPECT_TRUE(sentinel.Untouched()) << "the sentinel beside the drive changed";
        EXPECT_EQ(sentinel.DriveFilesWithSecret(), std::vector<std::string>{});
    }
};

TEST_P(WandrHostilePaths, ReadAndWriteNothingBesideTheDrives) {
    const std::string path = sentinel.PathText(GetParam().path);
    test::MakeHostileFolder(folder / "c", path);
    for (const std::string& state_path : {path, "C:\\" + path}) {
        SCOPED_TRACE(state_path);
        for (const int y : {kUpperBandY, RowClickY(1), RowClickY(2)}) {
            folder.Write("c/wandr2.dat",
                         WriteFormLine().String(state_path).Integer(0).Integer(0).Text());
            ASSERT_EQ(ClickAt(kFolderClickX, y), 0);
            ASSERT_EQ(ClickAt(kFileClickX, RowClickY(1)), 0);
        }
    }
    EXPECT_FALSE(folder.Exists("c/ZUL/wandr.dat"));
}

std::string HostileCaseName(const ::testing::TestParamInfo<test::HostilePath>& info) {
    return "path" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(HostilePaths, WandrHostilePaths, ::testing::ValuesIn(test::kHostilePaths),
                         HostileCaseName);

// Without a state file a click lists the root of the current drive and saves an empty path.
TEST_F(WandrRuns, AMissingStateFileListsTheRootOfTheCurrentDrive) {
    ASSERT_EQ(ClickAt(kFileClickX, kLowerBandY), 0);
    EXPECT_EQ(State(), "\"\",0,8\r\n");
    ASSERT_EQ(ClickAt(kFileClickX, kUpperBandY), 0);
    EXPECT_EQ(State(), "\"\",0,0\r\n");
    ExpectFileRow(Screen(), 1, "AUTOEXEC.BAT", 10);
    ASSERT_EQ(ClickAt(kFolderClickX, RowClickY(1)), 0);
    EXPECT_EQ(State(), "\"\\DOS\",0,0\r\n");
    ExpectFolderRow(Screen(), 1, "[..]");
}

TEST_F(WandrRuns, RefusesAnyOtherWordOnTheTextScreen) {
    for (const char* tail : {"  init ", "", "  mouse2", "  draw"}) {
        SCOPED_TRACE(tail);
        ASSERT_EQ(Wandr(tail), 0);
        auto mapped = MapConsole((folder / "console").string());
        ASSERT_TRUE(mapped.Ok());
        ConsoleState* console = mapped.Value().state;
        EXPECT_EQ(console->video_mode, 0x03);
        EXPECT_EQ(test::TextScreenStart(console->text, 26), "This Programm requires ZUL");
        UnmapConsole(console);
    }
    EXPECT_FALSE(folder.Exists("c/wandr2.dat"));
}

} // namespace
} // namespace korvex
