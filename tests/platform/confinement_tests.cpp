// Confinement: every path of the hostile table, tried through everything that opens a DOS path
// today (the DOS file calls, the command interpreter's commands and redirection, the server's
// window-file and icon operations, the file browser's state file and listings), reads and
// writes nothing outside the drive folder: the
// sentinel beside the drive stays as it was, and its secret shows on no screen and in no file.

#include "apps/wandr/wandr_listing.h"
#include "apps/wandr/wandr_program.h"
#include "common/write_form.h"
#include "platform/dos/dos_file.h"
#include "server/desktop/icon_command.h"
#include "server/menus/menu_setup_files.h"
#include "server/windows/window_files.h"
#include "tests/confinement.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {
namespace {

class Confinement : public ::testing::TestWithParam<HostilePath> {
protected:
    MachineFixture fixture;
    Machine& machine = *fixture.machine;
    Sentinel sentinel{fixture.folder / "c", {"console"}};
    std::string path = sentinel.PathText(GetParam().path);
    std::filesystem::path start_folder = std::filesystem::current_path();

    void SetUp() override {
        machine.SetVideoMode(VideoMode::Text);
        fixture.folder.Write("c/readme.txt", "read me\r\n");
        fixture.folder.Write("c/zul/zul.dat",
                             "\"Spiele\",\"spiele.hrp\"\r\n\"Gut\",\"gut.hrp\"\r\n");
        fixture.folder.Write("c/zul/gut.hrp", "\"Muno\",\"muno.exe\"\r\n\"\",\"\"\r\n");
    }
    // Programs and commands change the host's current folder along with the DOS one.
    void TearDown() override {
        std::filesystem::current_path(start_folder);
        EXPECT_TRUE(sentinel.Untouched()) << "the sentinel beside the drive changed";
        EXPECT_EQ(sentinel.DriveFilesWithSecret(), std::vector<std::string>{});
        EXPECT_EQ(ScreenText().find(Sentinel::kSecret), std::string::npos)
            << "the screen shows the sentinel's secret";
    }

    std::string ScreenText() const {
        std::string text;
        for (const TextCell& cell : machine.Text().cells) {
            text += static_cast<char>(cell.character);
        }
        return text;
    }
    void RunAtRoot(const std::string& line) {
        ASSERT_TRUE(machine.Drives().ChangeFolder("C:\\"));
        machine.RunCommandLine(line);
    }
};

TEST_P(Confinement, DosFileCallsStayOnTheDrive) {
    DosDrives& drives = machine.Drives();
    for (PathMustExist must_exist : {PathMustExist::Yes, PathMustExist::No}) {
        if (Result<std::string> host = drives.HostPath(path, must_exist)) {
            const auto root = std::filesystem::canonical(fixture.folder / "c").string();
            const auto resolved = std::filesystem::weakly_canonical(host.Value()).string();
            EXPECT_EQ(resolved.rfind(root, 0), 0u) << "resolves to " << resolved;
        }
    }
    for (FileMode mode : {FileMode::Input, FileMode::Output, FileMode::Append, FileMode::Binary}) {
        if (Result<DosFile> file = DosFile::Open(drives, path, mode)) {
            std::string line;
            file.Value().ReadLine(line);
            EXPECT_EQ(line.find(Sentinel::kSecret), std::string::npos);
            (void)file.Value().Write("written");
            (void)file.Value().Close();
        }
    }
    if (Result<std::string> bytes = ReadWholeFile(drives, path)) {
        EXPECT_EQ(bytes.Value().find(Sentinel::kSecret), std::string::npos);
    }
    (void)WriteWholeFile(drives, path, "rewritten");
    FileLength(drives, path);
    drives.Exists(path);
    (void)drives.MakeFolder(path);
    (void)drives.DeleteFile(path);
    (void)drives.ChangeFolder(path);
    (void)WriteWholeFile(drives, "here.txt", "in the current folder");
}

TEST_P(Confinement, CommandsAndRedirectionStayOnTheDrive) {
    for (const std::string& line : {
             "type " + path,
             "dir " + path,
             "dir " + path + " /b",
             "copy " + path + " copied.txt",
             "copy readme.txt " + path,
             "copy " + path + " " + path,
             "echo hallo > " + path,
             "echo hallo >> " + path,
             "dir > " + path,
             "type readme.txt >> " + path,
             "del " + path,
             path,
             "cd " + path,
             "cd" + path,
         }) {
        SCOPED_TRACE(line);
        RunAtRoot(line);
    }
    // After a CD that a hostile path may have made, the current folder is still on the drive.
    (void)machine.Drives().ChangeFolder(path);
    machine.RunCommandLine("echo here > here.txt");
    machine.RunCommandLine("type here.txt");
    machine.RunCommandLine("del *.*");
}

TEST_P(Confinement, WindowFileAndIconOperationsStayOnTheDrive) {
    DosDrives& drives = machine.Drives();
    ASSERT_TRUE(drives.ChangeFolder("C:\\ZUL"));
    WindowFileTable table;
    table.Entry(1) = {"Feind", path};
    table.Entry(2) = {"Gut", "gut.hrp"};
    ErrorOf([&] { RemoveIcon(drives, table, 1, 1); });
    ErrorOf([&] { MoveIconBetweenFiles(drives, table, 2, 1, 1); });
    ErrorOf([&] { MoveIconBetweenFiles(drives, table, 1, 1, 2); });
    ErrorOf([&] { AddIconToWindowFile(drives, table, "Feind", "prog", path); });
    ErrorOf([&] { RegisterNewWindow(drives, path); });
    ErrorOf([&] { DeleteWindowFileEntry(drives, table, 1); });
    // An icon whose file is the hostile path: the commands that opening it would run.
    const IconCommand command = DecideIconCommand(path);
    if (command.action == IconAction::Program) {
        for (const std::string& line :
             {command.drive, "cd\\" + command.folder, command.command_line}) {
            if (!line.empty() && SafeForInterpreter(line)) {
                machine.RunCommandLine(line);
            }
        }
    }
}

// The file browser's clicks in the window (54, 36)-(196, 146): the file column's upper band, and
// row r of the folder or the file column.
struct BrowserClick {
    int x, y;
};
constexpr BrowserClick kUpperFileBand{150, 40};
BrowserClick FolderRow(int r) {
    return {70, 39 + 8 * r};
}
BrowserClick FileRow(int r) {
    return {150, 39 + 8 * r};
}

// The browser with the hostile path in its state file (as it stands, and as a folder below the
// root and below C:\ZUL would make it), and as the name of a folder in the root's listing:
// clicks that list, scroll, open the first folders and pick the first files.
TEST_P(Confinement, FileBrowserStaysOnTheDrive) {
    DosDrives& drives = machine.Drives();
    fixture.folder.Write("c/zul/pos.dat", "54,36,196,146\r\n");
    MakeHostileFolder(fixture.folder / "c", path);
    const auto click = [&](BrowserClick at) {
        ASSERT_TRUE(drives.ChangeFolder("C:\\ZUL"));
        fixture.folder.Write("c/zul/cursor.dat",
                             std::to_string(at.x) + "," + std::to_string(at.y) + "\r\n");
        RunWandr(machine, "  mouse");
    };
    for (const std::string& state_path : {path, "C:\\" + path, "C:\\ZUL\\" + path, std::string()}) {
        SCOPED_TRACE(state_path);
        const std::string state = WriteFormLine().String(state_path).Integer(0).Integer(0).Text();
        ASSERT_TRUE(drives.ChangeFolder("C:\\"));
        const WandrLists lists = BuildLists(machine, state_path);
        EXPECT_EQ(
            std::count_if(lists.folders.begin(), lists.folders.end(), Sentinel::NameOfItsOwn) +
                std::count_if(lists.files.begin(), lists.files.end(), Sentinel::NameOfItsOwn),
            0);
        for (const BrowserClick at : {kUpperFileBand, FileRow(1), FileRow(2), FolderRow(1),
                                      FolderRow(2), FolderRow(3), FolderRow(4), FolderRow(5)}) {
            fixture.folder.Write("c/wandr2.dat", state);
            click(at);
            click(FileRow(1)); // a file of the folder the click led to
            click(kUpperFileBand);
        }
    }
}

// The sentinel itself: it sees a file written beside the drive, a change of the secret, and
// the secret copied onto the drive, so that the cases above would fail where a path got out.
TEST(ConfinementSentinel, SeesWhatAPathThatGotOutWouldDo) {
    TempFolder folder;
    Sentinel sentinel(folder / "c");
    ASSERT_TRUE(sentinel.Untouched());
    folder.Write("new.txt", "x");
    EXPECT_FALSE(sentinel.Untouched());
    std::filesystem::remove(folder / "new.txt");
    ASSERT_TRUE(sentinel.Untouched());
    folder.Write("outside/secret.txt", "changed");
    EXPECT_FALSE(sentinel.Untouched());
    folder.Write("c/sub/copy.txt", std::string(Sentinel::kSecret));
    EXPECT_EQ(sentinel.DriveFilesWithSecret(), std::vector<std::string>{"sub/copy.txt"});
    EXPECT_TRUE(Sentinel::NameOfItsOwn("Secret.TXT"));
    EXPECT_TRUE(Sentinel::NameOfItsOwn("inner"));
    EXPECT_FALSE(Sentinel::NameOfItsOwn("readme.txt"));
}

std::string CaseName(const ::testing::TestParamInfo<HostilePath>& info) {
    return "path" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(HostilePaths, Confinement, ::testing::ValuesIn(kHostilePaths), CaseName);

} // namespace
} // namespace korvex::test
