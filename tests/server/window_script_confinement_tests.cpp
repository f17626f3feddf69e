// Confinement of the window scripts: every path of the hostile table, named by a script's `go`,
// `if`, `exec`, `open`, `close` and `max` lines, by an application line's arguments, by the
// interpreter table as a program, or as the script an icon opens, reads and writes nothing
// outside the drive: the sentinel beside it stays as it was, its secret is copied onto no file
// of the drive, and an `if` never sees it.

#include "server/scripts/window_script.h"
#include "tests/confinement.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {
namespace {

class WindowScriptConfinement : public ::testing::TestWithParam<HostilePath> {
protected:
    ZulFolder zul;
    Sentinel sentinel{zul.folder / "c", {"console"}};
    std::string path = sentinel.PathText(GetParam().path);
    std::filesystem::path start_folder = std::filesystem::current_path();

    void SetUp() override {
        zul.Write("interpre.dat", "\"demo\",\"demo.bat\"\r\n\"feind\",\"" + path + "\"\r\n");
        zul.Write("demo.bat", "echo demo > demo.txt\r\n");
        zul.Boot();
    }
    void TearDown() override {
        std::filesystem::current_path(start_folder);
        EXPECT_TRUE(sentinel.Untouched()) << "the sentinel beside the drive changed";
        EXPECT_EQ(sentinel.DriveFilesWithSecret(), std::vector<std::string>{});
        EXPECT_FALSE(zul.Exists("leak.txt")) << "an if line read the sentinel's secret";
    }

    // Runs the script named (t.zul with these lines unless a name is given); the input is empty,
    // so that a pause would end in the power-off.
    void Run(const std::vector<std::string>& lines, const std::string& name = "t.zul") {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        zul.Write("t.zul", text);
        zul.Pc().LoadScript("");
        try {
            RunWindowScript(zul.Server(), name);
        } catch (const PowerOff&) {
        }
        (void)zul.Pc().Drives().ChangeFolder("C:\\ZUL");
    }
};

TEST_P(WindowScriptConfinement, IfAndGoStayOnTheDrive) {
    Run({"if " + path + "," + std::string(Sentinel::kSecret) + ",leak", "goto ende", ":leak",
         "exec echo leak > leak.txt", ":ende"});
    Run({"go " + path});
    Run({"pos1x 20", "open Feld", "demo x", "go " + path});
    EXPECT_TRUE(zul.Exists("demo.txt")) << "the script's own lines run";
    Run({}, path);
}

TEST_P(WindowScriptConfinement, ExecAndApplicationLinesStayOnTheDrive) {
    Run({"exec type " + path, "exec copy " + path + " kopie.txt", "exec copy demo.bat " + path,
         "exec " + path, "exec echo x > " + path, "exec dir " + path + " > liste.txt",
         "exec cd " + path, "exec echo hier > hier.txt", "exec del " + path, "demo " + path,
         "feind " + path, "feind x"});
}

TEST_P(WindowScriptConfinement, WindowNamesTouchNoFile) {
    Run({"open " + path, "max " + path, "close " + path, "open " + path});
    EXPECT_TRUE(WindowTableHolds(zul.Server().windows));
}

std::string CaseName(const ::testing::TestParamInfo<HostilePath>& info) {
    return "path" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(HostilePaths, WindowScriptConfinement, ::testing::ValuesIn(kHostilePaths),
                         CaseName);

} // namespace
} // namespace korvex::test
