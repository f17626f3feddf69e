/*
 * Builds a real folder tree for each fixture test and runs DosDrives against it, so that case
 * folding, links and missing names are answered by the host file system and not by a stub.
 * HostPath is checked from a table of DOS paths with the host path or error expected for each; the
 * folder, drive and file operations are then checked by what they leave on the disk and in the
 * current path. The parser is tested apart, without a tree. The last tests change the process
 * environment and the host's current folder, which belong to the whole test program, so both are
 * put back before the tree is deleted.
 */
#include "platform/dos/dos_drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// A temporary tree: drive C: and D: folders with mixed-case names, and a folder outside both
// that links on C: point to.
class DosPathTest : public ::testing::Test {
protected:
    // The tree has to be complete before the links and drives are set up, and m_drives comes last
    // because its roots lie inside a folder whose name is known only once mkdtemp has run.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvex-path-XXXXXX").string();
        // mkdtemp writes the final name over the X letters in place, so it needs the string's own
        // writable buffer; afterwards pattern holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Expected paths are compared as plain text, and the current folder reported by the host
        // has its links resolved. Without canonical, a temporary folder that is itself reached
        // through a link would make equal places compare unequal.
        m_base = fs::canonical(pattern);
        // Data and DATA can stand side by side only on a host file system that tells case apart;
        // the lookup rows for C:\Data and C:\data depend on both being there.
        for (const char* folder : {"c/ZUL", "c/Games/sub", "c/Data", "c/DATA", "d", "outside"}) {
            fs::create_directories(m_base / folder);
        }
        for (const char* file : {"c/ZUL/PFAD.DAT", "c/ZUL/Desktop.Dat", "c/Games/sub/x.exe",
                                 "d/README.TXT", "outside/secret.txt"}) {
            std::ofstream(m_base / file) << "x";
        }
        // A relative link target is read from the folder that holds the link, so ../outside inside
        // c means the outside folder next to c. The link inner, in contrast, stays within the
        // drive and must be followed.
        fs::create_directory_symlink("../outside", m_base / "c/escape");
        fs::create_symlink("../outside/secret.txt", m_base / "c/escape_file");
        fs::create_symlink("/nowhere/at/all", m_base / "c/dangling");
        fs::create_directory_symlink("Games", m_base / "c/inner");
        m_drives.emplace(DosDrives::WithDrives(Roots()));
    }
    void TearDown() override { fs::remove_all(m_base); }

    // The array is indexed by letter, A at 0 and Z at 25, so C is entry 2 and D entry 3. Only
    // these two get a root, which is why E: and Q: are refused in the tests.
    std::array<std::string, 26> Roots() const {
        std::array<std::string, 26> roots;
        roots['C' - 'A'] = (m_base / "c").string();
        roots['D' - 'A'] = (m_base / "d").string();
        return roots;
    }
    std::string Host(const std::string& relative) const { return (m_base / relative).string(); }
    DosDrives& Drives() { return *m_drives; }

    fs::path m_base;
    std::optional<DosDrives> m_drives;
};

// A row expects either a path or an error: when host is set the error field is not looked at, and
// when host is nullptr it is the only thing compared.
struct PathCase {
    const char* dos_path;
    PathMustExist must_exist;
    const char* host; // relative to the tree, or nullptr when an error is expected
    ErrorCode error;
};

// The fixture is new for each test, so C: is the current drive and its root the current folder.
// That is what makes a row such as zul\pfad.dat, with no drive and no leading separator, come out
// as c/ZUL/PFAD.DAT.
TEST_F(DosPathTest, ResolvesDosPathsAgainstTheHost) {
    using enum PathMustExist;
    // The must_exist value matters only for the last name. With No, C:\zul\New.Txt gives
    // c/ZUL/New.Txt, the folder in the host's case and the new name as typed; with Yes a missing
    // last name is FileNotFound. A missing folder before it is PathNotFound in both cases.
    const PathCase cases[] = {
        {"C:\\ZUL\\PFAD.DAT", Yes, "c/ZUL/PFAD.DAT", ErrorCode::None},
        {"c:\\zul\\pfad.dat", Yes, "c/ZUL/PFAD.DAT", ErrorCode::None},
        {"C:/zul/DESKTOP.DAT", Yes, "c/ZUL/Desktop.Dat", ErrorCode::None},
        {"zul\\pfad.dat", Yes, "c/ZUL/PFAD.DAT", ErrorCode::None},
        {"C:\\zul\\.\\\\pfad.dat", Yes, "c/ZUL/PFAD.DAT", ErrorCode::None},
        {"C:\\", Yes, "c", ErrorCode::None},
        {"C:", Yes, "c", ErrorCode::None},
        {"\\..\\..\\zul\\pfad.dat", Yes, "c/ZUL/PFAD.DAT", ErrorCode::None},
        {"C:\\zul\\..\\..\\..", Yes, "c", ErrorCode::None},
        {"C:\\Data", Yes, "c/Data", ErrorCode::None},
        // No exact match: of two names differing in case, the first in byte order.
        {"C:\\data", Yes, "c/DATA", ErrorCode::None},
        {"C:\\inner\\SUB\\X.EXE", Yes, "c/Games/sub/x.exe", ErrorCode::None},
        {"D:readme.txt", Yes, "d/README.TXT", ErrorCode::None},
        {"C:\\zul\\New.Txt", No, "c/ZUL/New.Txt", ErrorCode::None},
        {"C:\\zul\\new.txt", Yes, nullptr, ErrorCode::FileNotFound},
        {"C:\\nofolder\\x.dat", No, nullptr, ErrorCode::PathNotFound},
        // A name written with a separator after it names a folder, never a file to be made.
        {"C:\\zul\\new\\", No, nullptr, ErrorCode::PathNotFound},
        {"C:\\zul\\pfad.dat\\", No, nullptr, ErrorCode::PathNotFound},
        {"C:\\zul\\", No, "c/ZUL", ErrorCode::None},
        {"C:\\", No, "c", ErrorCode::None},
        {"C:\\zul\\pfad.dat\\x", Yes, nullptr, ErrorCode::PathNotFound},
        {"E:\\x", Yes, nullptr, ErrorCode::PathNotFound},
        // Host paths stay on the drive: this is C:\etc\passwd.
        {"/etc/passwd", Yes, nullptr, ErrorCode::PathNotFound},
        {"C:\\escape\\secret.txt", Yes, nullptr, ErrorCode::PathNotFound},
        {"C:\\escape_file", Yes, nullptr, ErrorCode::FileNotFound},
        {"C:\\escape_file", No, nullptr, ErrorCode::PathFileAccessError},
        {"C:\\dangling", No, nullptr, ErrorCode::PathFileAccessError},
        {"", Yes, nullptr, ErrorCode::BadFileName},
        {"C:\\a*b", No, nullptr, ErrorCode::BadFileName},
        {"C:\\zul\\a?.dat", No, nullptr, ErrorCode::BadFileName},
        {"C:\\a\"b", No, nullptr, ErrorCode::BadFileName},
        {"C:\\zul:x", No, nullptr, ErrorCode::BadFileName},
        {"C:\\...", No, nullptr, ErrorCode::BadFileName},
        {"C:\\a\tb", No, nullptr, ErrorCode::BadFileName},
        {"1:\\x", No, nullptr, ErrorCode::BadFileName},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.dos_path);
        Result<std::string> host = Drives().HostPath(c.dos_path, c.must_exist);
        if (c.host) {
            // The assertion ends the whole test, not just this row, since Value must not be read
            // from a failed result; the rows after it are then not tried.
            ASSERT_TRUE(host.Ok()) << ErrorNumber(host.Error());
            EXPECT_EQ(host.Value(), Host(c.host));
        } else {
            EXPECT_EQ(host.Error(), c.error);
        }
    }
}

// Whether each path is refused or resolved is left open here; a refusal passes as well. What is
// fixed is that a path which does come back begins with the folder of C:.
TEST_F(DosPathTest, NoResolvedPathLiesOutsideTheDrive) {
    for (const char* path : {"..", "..\\outside\\secret.txt", "C:\\escape", "C:\\escape\\..\\d",
                             "\\..\\d\\README.TXT", "C:\\inner\\..\\..\\outside"}) {
        SCOPED_TRACE(path);
        Result<std::string> host = Drives().HostPath(path, PathMustExist::No);
        if (host) {
            // rfind with position 0 can match only at the start, so a result of 0 means "begins
            // with". The short prefix is enough because the folders next to c, namely d and
            // outside, do not begin with that letter.
            EXPECT_EQ(host.Value().rfind(Host("c"), 0), 0u) << host.Value();
            EXPECT_NE(host.Value().rfind(Host("outside"), 0), 0u) << host.Value();
        }
    }
}

// Parsing alone keeps . and .. as ordinary names and makes the drive letter upper case. Nothing
// but a name after the colon means a path relative to that drive's current folder, hence absolute
// is false, and the closing separator adds no empty name.
TEST(DosPathParse, SplitsDriveRootAndNames) {
    Result<DosPathParts> parts = ParseDosPath("d:..\\x/./y\\");
    ASSERT_TRUE(parts.Ok());
    EXPECT_EQ(parts.Value().drive, 'D');
    EXPECT_FALSE(parts.Value().absolute);
    EXPECT_EQ(parts.Value().names, (std::vector<std::string>{"..", "x", ".", "y"}));
    // From A\B the .. removes B, x is added, . changes nothing and y is added, which leaves A, x,
    // y.
    EXPECT_EQ(FoldersFromRoot({"A", "B"}, parts.Value()),
              (std::vector<std::string>{"A", "x", "y"}));
    // Climbing above the root is not an error: the surplus .. names have nothing left to remove,
    // and only q remains.
    EXPECT_EQ(FoldersFromRoot({"A"}, ParseDosPath("\\..\\..\\q").Value()),
              (std::vector<std::string>{"q"}));
}

// The steps build on one another: each relative path starts from the folder the last successful
// change left behind. The typed case is replaced by the host's, so zul is reported as ZUL.
TEST_F(DosPathTest, ChangeFolderFollowsDosRulesAndKeepsHostCase) {
    EXPECT_EQ(Drives().CurrentPath(), "C:\\");
    ASSERT_TRUE(Drives().ChangeFolder("zul").Ok());
    EXPECT_EQ(Drives().CurrentPath(), "C:\\ZUL");
    EXPECT_EQ(Drives().HostPath("pfad.dat", PathMustExist::Yes).Value(), Host("c/ZUL/PFAD.DAT"));
    ASSERT_TRUE(Drives().ChangeFolder("..\\games\\SUB").Ok());
    EXPECT_EQ(Drives().CurrentFolder('C'), "\\Games\\sub");
    // One name is missing and the other is a file in Games\sub; both give PathNotFound, and the
    // current folder must still be the old one afterwards.
    EXPECT_EQ(Drives().ChangeFolder("nothere").Error(), ErrorCode::PathNotFound);
    EXPECT_EQ(Drives().ChangeFolder("x.exe").Error(), ErrorCode::PathNotFound);
    EXPECT_EQ(Drives().CurrentPath(), "C:\\Games\\sub");
    ASSERT_TRUE(Drives().ChangeFolder("..\\..\\..\\..").Ok());
    EXPECT_EQ(Drives().CurrentPath(), "C:\\");
}

TEST_F(DosPathTest, EachDriveKeepsItsOwnCurrentFolder) {
    // Made after the drives were set up, so finding it later shows that names are looked up on the
    // disk at the time of the call.
    fs::create_directory(m_base / "d/Apps");
    ASSERT_TRUE(Drives().ChangeFolder("C:\\zul").Ok());
    // As in DOS, CD with another drive's path changes that drive's folder, not the drive.
    ASSERT_TRUE(Drives().ChangeFolder("d:\\apps").Ok());
    EXPECT_EQ(Drives().CurrentPath(), "C:\\ZUL");
    ASSERT_TRUE(Drives().ChangeDrive('d').Ok());
    EXPECT_EQ(Drives().CurrentPath(), "D:\\Apps");
    // A refused change of drive must leave D: current, which the next line checks.
    EXPECT_EQ(Drives().ChangeDrive('Q').Error(), ErrorCode::PathNotFound);
    EXPECT_EQ(Drives().CurrentDrive(), 'D');
    // With no separator after the colon the path starts from C:'s own folder, still \ZUL although
    // D: is the current drive.
    EXPECT_EQ(Drives().HostPath("C:pfad.dat", PathMustExist::Yes).Value(), Host("c/ZUL/PFAD.DAT"));
    ASSERT_TRUE(Drives().ChangeDrive('C').Ok());
    EXPECT_EQ(Drives().CurrentPath(), "C:\\ZUL");
}

// Names are matched without regard to case here too: neudir collides with the NeuDir made just
// before, while a missing parent folder is reported as PathNotFound and not created along the way.
TEST_F(DosPathTest, MakeFolderDeleteFileAndExists) {
    ASSERT_TRUE(Drives().MakeFolder("C:\\zul\\NeuDir").Ok());
    EXPECT_TRUE(fs::is_directory(m_base / "c/ZUL/NeuDir"));
    EXPECT_EQ(Drives().MakeFolder("c:\\ZUL\\neudir").Error(), ErrorCode::PathFileAccessError);
    EXPECT_EQ(Drives().MakeFolder("C:\\no\\deeper").Error(), ErrorCode::PathNotFound);

    EXPECT_TRUE(Drives().Exists("c:\\zul\\desktop.dat"));
    ASSERT_TRUE(Drives().DeleteFile("c:\\zul\\desktop.dat").Ok());
    EXPECT_FALSE(fs::exists(m_base / "c/ZUL/Desktop.Dat"));
    EXPECT_FALSE(Drives().Exists("c:\\zul\\desktop.dat"));
    EXPECT_EQ(Drives().DeleteFile("c:\\zul\\desktop.dat").Error(), ErrorCode::FileNotFound);
    // A folder is refused with a different error than a missing file, so the two can be told
    // apart.
    EXPECT_EQ(Drives().DeleteFile("C:\\zul").Error(), ErrorCode::PathFileAccessError);
    // The link leads out of the drive and is treated as absent; the file it points to has to
    // survive.
    EXPECT_EQ(Drives().DeleteFile("C:\\escape_file").Error(), ErrorCode::FileNotFound);
    EXPECT_TRUE(fs::exists(m_base / "outside/secret.txt"));
}

// The host's current folder belongs to the whole process. It is put back before TearDown deletes
// the tree, since later tests would otherwise run in a folder that no longer exists.
TEST_F(DosPathTest, SyncHostFolderMovesTheHostCurrentFolder) {
    const fs::path before = fs::current_path();
    ASSERT_TRUE(Drives().ChangeFolder("games\\sub").Ok());
    Drives().SyncHostFolder();
    EXPECT_EQ(fs::current_path(), m_base / "c/Games/sub");
    fs::current_path(before);
}

// Saves and restores what FromEnvironment reads and changes: the drive variables,
// XDG_DATA_HOME and the host's current folder.
class EnvironmentGuard {
public:
    // Saving also clears each variable, so a test starts with no drives set, whatever the
    // environment of the test run holds, and sets only what it needs.
    EnvironmentGuard() : m_folder(fs::current_path()) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            Save(std::string("KORVEX_DRIVE_") + letter);
        }
        Save("XDG_DATA_HOME");
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : m_saved) {
            // A variable that was unset must be unset again and not set to empty text; the
            // optional keeps these two states apart.
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        fs::current_path(m_folder);
    }

private:
    void Save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // The text is copied before unsetenv, because the pointer from getenv need not stay valid
        // once the environment changes.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name.c_str());
    }
    fs::path m_folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DosPathTest, StartFolderUnderADriveIsCurrentOnThatDrive) {
    // Declared first, so it is destroyed last in the test body, yet still before TearDown: the
    // process has left the tree by the time it is removed.
    EnvironmentGuard guard;
    setenv("KORVEX_DRIVE_C", Host("c").c_str(), 1);
    setenv("KORVEX_DRIVE_D", Host("d").c_str(), 1);
    fs::current_path(m_base / "c/Games/sub");
    DosDrives drives = DosDrives::FromEnvironment();
    EXPECT_EQ(drives.CurrentPath(), "C:\\Games\\sub");
    EXPECT_EQ(drives.HostPath("x.exe", PathMustExist::Yes).Value(), Host("c/Games/sub/x.exe"));
}

// C: has no variable, so its folder is made below XDG_DATA_HOME. With C and D taken, the start
// folder, which lies under neither, gets E: and becomes the current drive.
TEST_F(DosPathTest, OtherStartFolderIsMountedAsFirstFreeDrive) {
    EnvironmentGuard guard;
    setenv("XDG_DATA_HOME", Host("xdg").c_str(), 1);
    setenv("KORVEX_DRIVE_D", Host("d").c_str(), 1);
    fs::current_path(m_base / "outside");
    DosDrives drives = DosDrives::FromEnvironment();
    EXPECT_TRUE(fs::is_directory(m_base / "xdg/korvex/C"));
    EXPECT_EQ(drives.DriveRoot('C'), Host("xdg/korvex/C"));
    EXPECT_EQ(drives.CurrentPath(), "E:\\");
    EXPECT_EQ(drives.HostPath("SECRET.TXT", PathMustExist::Yes).Value(),
              Host("outside/secret.txt"));
    // Children find the medium on the same letter.
    ASSERT_NE(std::getenv("KORVEX_DRIVE_E"), nullptr);
    EXPECT_EQ(std::string(std::getenv("KORVEX_DRIVE_E")), Host("outside"));
}

} // namespace
} // namespace korvex
