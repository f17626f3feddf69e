// Confinement of the installer: every path of the hostile table, typed as the installation
// folder or named by install.dat (as a source, a sub-folder, a window name, an icon's file),
// reads and writes nothing outside the drive: the sentinel beside it stays as it was, and its
// secret shows on no screen and in no file of the drive.

#include "installer/component_list.h"
#include "installer/installation_steps.h"
#include "installer/instro.h"
#include "platform/machine.h"
#include "tests/confinement.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {
namespace {

namespace fs = std::filesystem;

// Drive C: with the medium in C:\medium (current) and the sentinel beside the drive.
class InstallerConfinement : public ::testing::TestWithParam<HostilePath> {
protected:
    MachineFixture pc;
    Machine& machine = *pc.machine;
    Sentinel sentinel{pc.folder / "c", {"console"}};
    std::string path = sentinel.PathText(GetParam().path);
    fs::path start_folder = fs::current_path();

    void SetUp() override {
        SetVirtualClock(machine, 12 * 3600 * 1000LL);
        machine.SetVideoMode(VideoMode::Text);
        pc.folder.Write("c/medium/zul.exe", "MZ zul");
        pc.folder.Write("c/medium/readme.txt", "read me\r\n");
        pc.folder.Write("c/medium/install.dat", "copy,readme.txt,,\r\naddwin,spiele,,\r\n"
                                                "addicon,spiele,lies,readme.txt\r\n");
        machine.Drives().ChangeFolder("\\medium").OrRaise();
    }
    void TearDown() override {
        fs::current_path(start_folder);
        EXPECT_TRUE(sentinel.Untouched()) << "the sentinel beside the drive changed";
        EXPECT_EQ(sentinel.DriveFilesWithSecret(), std::vector<std::string>{});
        std::string screen;
        for (const TextCell& cell : machine.Text().cells) {
            screen += static_cast<char>(cell.character);
        }
        EXPECT_EQ(screen.find(Sentinel::kSecret), std::string::npos)
            << "the screen shows the sentinel's secret";
    }
};

// A folder the installer accepts (as typed, and below C:\) is installed into, the start-up entry
// appended; one it refuses is never written to.
TEST_P(InstallerConfinement, TheTypedFolderStaysOnTheDrive) {
    for (const std::string& typed : {path, "C:\\" + path, "C:\\zul\\" + path}) {
        SCOPED_TRACE(typed);
        const std::optional<std::string> folder = InstallationPath(typed);
        if (!folder || !FolderUsable(machine.Drives(), *folder)) {
            continue;
        }
        Instro instro(machine);
        instro.path = *folder;
        RunInstallationSteps(instro);
        AppendStartUpEntry(instro);
        (void)machine.Drives().ChangeFolder("C:\\medium");
    }
}

// The path in every field of install.dat that names a file or a folder.
TEST_P(InstallerConfinement, ComponentRecordsStayOnTheDrive) {
    fs::create_directories(pc.folder / "c/zul");
    const std::string quoted = "\"" + path + "\"";
    pc.folder.Write("c/medium/install.dat",
                    "copy," + quoted + ",,\r\n" + "copy,readme.txt," + quoted + ",\r\n" +
                        "copy,readme.txt,\"\\" + path + "\",\r\n" + "copy," + quoted + "," +
                        quoted + ",\r\n" + "addwin," + quoted + ",,\r\n" + "addicon," + quoted +
                        ",lies," + quoted + "\r\n" + "addwin,spiele,,\r\n" + "addicon,spiele," +
                        quoted + "," + quoted + "\r\n");
    Instro instro(machine);
    instro.path = "C:\\zul";
    InstallComponents(instro);
    EXPECT_TRUE(pc.folder.Exists("c/zul/spiele.hrp")) << "the list's own records run";
}

std::string CaseName(const ::testing::TestParamInfo<HostilePath>& info) {
    return "path" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(HostilePaths, InstallerConfinement, ::testing::ValuesIn(kHostilePaths),
                         CaseName);

} // namespace
} // namespace korvex::test
