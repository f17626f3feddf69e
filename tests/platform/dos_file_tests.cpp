/*
 * Runs DosFile and the whole-file helpers against real files in a fresh host folder that stands in
 * as drive C:. Put and Get reach the host files directly, so the bytes are prepared and checked
 * without the code under test. The DOS paths often differ in case from the host names, which makes
 * the tests cover name lookup as well. Failures are compared as ErrorCode values, and the last
 * test checks the mapping from errno without any file.
 */
#include "platform/dos/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Drive C: on a fresh temporary folder.
class DosFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvex-file-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = fs::canonical(pattern);
        fs::create_directory(m_root / "ZUL");
        // One slot for each drive letter; only slot 2, for C, is filled.
        std::array<std::string, 26> roots;
        roots['C' - 'A'] = m_root.string();
        m_drives.emplace(DosDrives::WithDrives(roots));
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Takes a host path with its exact case. The temporary stream closes at the end of the
    // statement, so the bytes are in the file before the next call opens it.
    void Put(const std::string& relative, const std::string& bytes) {
        std::ofstream(m_root / relative, std::ios::binary) << bytes;
    }
    // A missing file also gives an empty string, so a test that cares about existence must check
    // it separately.
    std::string Get(const std::string& relative) {
        std::ifstream in(m_root / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // For tests that need the file open; those that expect a failure call DosFile::Open themselves
    // and look at Error().
    DosFile OpenOrFail(const std::string& dos_path, FileMode mode) {
        return DosFile::Open(Drives(), dos_path, mode).OrRaise();
    }
    const DosDrives& Drives() const { return *m_drives; }

    fs::path m_root;
    std::optional<DosDrives> m_drives;
};

TEST_F(DosFileTest, ReadLineAcceptsCrLfAndLf) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A CR is dropped before an LF or at the very end of the file, but stays inside a line, as in
    // "a\rb". An empty file has no lines, while "\r\n\n" has two empty ones. Control bytes, 0x1A
    // among them, are plain data and don't end the file.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r", {"a", "b"}},
        {"", {}},
        {"\r\n\n", {"", ""}},
        {"a\rb\r\n", {"a\rb"}},
        {std::string("\x13\x14\x1a\x15\r\n", 6), {std::string("\x13\x14\x1a\x15", 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Put("ZUL/lines.txt", c.bytes);
        DosFile file = OpenOrFail("c:\\zul\\LINES.TXT", FileMode::Input);
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(file.AtEnd());
    }
}

TEST_F(DosFileTest, ByteReadsSeeEveryByte) {
    // The explicit length keeps the zero byte, which would otherwise end the string after one
    // character.
    Put("b.dat", std::string("\x1a\0x", 3));
    DosFile file = OpenOrFail("b.dat", FileMode::Input);
    // Peeking must not consume: the read that follows returns the same 26.
    EXPECT_EQ(file.PeekByte(), 26);
    EXPECT_EQ(file.ReadByte(), 26);
    EXPECT_EQ(file.ReadByte(), 0);
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.ReadByte(), 'x');
    // The end shows as soon as the last byte is read, without a failed read first; a further read
    // gives -1, which no byte value can be.
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(file.ReadByte(), -1);
}

TEST_F(DosFileTest, OutputTruncatesAndAppendAddsAtTheEnd) {
    Put("ZUL/autoexec.bat", "old contents that are long\r\n");
    {
        DosFile file = OpenOrFail("zul\\AUTOEXEC.BAT", FileMode::Output);
        ASSERT_TRUE(file.Write("one\r\n").Ok());
        ASSERT_TRUE(file.Close().Ok());
    }
    EXPECT_EQ(Get("ZUL/autoexec.bat"), "one\r\n");
    {
        DosFile file = OpenOrFail("zul\\autoexec.bat", FileMode::Append);
        // There is no Close here: leaving the block must be enough to bring the bytes into the
        // file.
        ASSERT_TRUE(file.Write("two\r\n").Ok());
    }
    EXPECT_EQ(Get("ZUL/autoexec.bat"), "one\r\ntwo\r\n");
    // Append and Output create a missing file under the name as given.
    ASSERT_TRUE(OpenOrFail("zul\\Neu.Bat", FileMode::Append).Close().Ok());
    EXPECT_TRUE(fs::exists(m_root / "ZUL/Neu.Bat"));
}

TEST_F(DosFileTest, BinaryReadsAndWritesAtOffsets) {
    Put("ZUL/copy.exe", "abcdef");
    {
        DosFile file = OpenOrFail("zul\\copy.exe", FileMode::Binary);
        EXPECT_EQ(file.Length(), 6);
        ASSERT_TRUE(file.WriteAt(2, "ZZ").Ok());
        EXPECT_EQ(file.ReadAt(1, 4).Value(), "bZZe");
        // The file ends at 6, so writing at 10 leaves a gap: bytes 6 to 9 read as zeros and the
        // length becomes 12.
        ASSERT_TRUE(file.WriteAt(10, "xy").Ok());
        EXPECT_EQ(file.Length(), 12);
        // Reads are clipped to what exists: 100 bytes asked for at offset 6 give 6, and a start
        // past the end gives an empty string, not an error.
        EXPECT_EQ(file.ReadAt(6, 100).Value(), std::string("\0\0\0\0xy", 6));
        EXPECT_EQ(file.ReadAt(50, 4).Value(), "");
        // A count far beyond the file reserves nothing beyond it.
        EXPECT_EQ(file.ReadAt(0, SIZE_MAX).Value().size(), 12u);
        EXPECT_EQ(file.WriteAt(-1, "q").Error(), ErrorCode::IllegalFunctionCall);
        EXPECT_EQ(file.ReadAt(-1, 1).Error(), ErrorCode::IllegalFunctionCall);
    }
    EXPECT_EQ(Get("ZUL/copy.exe"), std::string("abZZef\0\0\0\0xy", 12));
    // Binary creates a missing file and leaves it empty.
    EXPECT_EQ(OpenOrFail("Target.Exe", FileMode::Binary).Length(), 0);
    // 0 rather than -1 shows that the file exists and is empty.
    EXPECT_EQ(FileLength(Drives(), "target.exe"), 0);
}

TEST_F(DosFileTest, WriteWholeFileReplacesAtomically) {
    // Crash-safe or scratch, the new bytes replace the old ones whole (a longer old file leaves
    // no tail), and the file keeps its permissions.
    for (WholeFileWrite kind : {WholeFileWrite::CrashSafe, WholeFileWrite::Scratch}) {
        SCOPED_TRACE(kind == WholeFileWrite::CrashSafe ? "crash-safe" : "scratch");
        // Each kind starts from an empty folder, or the second round would find the first one's
        // files.
        fs::remove_all(m_root / "ZUL");
        fs::create_directory(m_root / "ZUL");
        Put("ZUL/desktop.dat", "the old and longer\r\n");
        // 0640 differs from the common default of 0644, so a replacement made with fresh
        // permissions would usually show.
        fs::permissions(m_root / "ZUL/desktop.dat", fs::perms(0640));
        ASSERT_TRUE(WriteWholeFile(Drives(), "C:\\ZUL\\DESKTOP.DAT", "new\r\n", kind).Ok());
        ASSERT_TRUE(WriteWholeFile(Drives(), "C:\\ZUL\\Zul.Dat", "\"\",\"\"\r\n", kind).Ok());
        EXPECT_EQ(ReadWholeFile(Drives(), "c:\\zul\\desktop.dat").Value(), "new\r\n");
        EXPECT_EQ(fs::status(m_root / "ZUL/desktop.dat").permissions(), fs::perms(0640));
        // The new file keeps its given case, and no temporary file is left beside them.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_root / "ZUL")) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified. In byte order capitals come first, so "Zul.Dat" precedes
        // "desktop.dat".
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Zul.Dat", "desktop.dat"}));
        // Four quotes, a comma, CR and LF make 7 bytes.
        EXPECT_EQ(FileLength(Drives(), "zul\\zul.dat"), 7);
    }
}

TEST_F(DosFileTest, FailuresGiveTheirErrorNumbers) {
    fs::create_directory(m_root / "Folder");
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so such an
    // open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((m_root / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(DosFile::Open(Drives(), "missing.dat", FileMode::Input).Error(),
              ErrorCode::FileNotFound);
    EXPECT_EQ(DosFile::Open(Drives(), "nofolder\\x.dat", FileMode::Output).Error(),
              ErrorCode::PathNotFound);
    EXPECT_EQ(DosFile::Open(Drives(), "folder", FileMode::Input).Error(),
              ErrorCode::PathFileAccessError);
    EXPECT_EQ(DosFile::Open(Drives(), "folder", FileMode::Output).Error(),
              ErrorCode::PathFileAccessError);
    // A FIFO neither opens nor stalls the open.
    EXPECT_EQ(DosFile::Open(Drives(), "pipe", FileMode::Input).Error(),
              ErrorCode::PathFileAccessError);
    EXPECT_EQ(ReadWholeFile(Drives(), "pipe").Error(), ErrorCode::PathFileAccessError);
    EXPECT_EQ(ReadWholeFile(Drives(), "missing.dat").Error(), ErrorCode::FileNotFound);
    // A wildcard is an invalid name here, not a file that is missing.
    EXPECT_EQ(ReadWholeFile(Drives(), "a*.dat").Error(), ErrorCode::BadFileName);
    EXPECT_EQ(WriteWholeFile(Drives(), "nofolder\\x.dat", "x").Error(), ErrorCode::PathNotFound);
    EXPECT_EQ(WriteWholeFile(Drives(), "folder", "x").Error(), ErrorCode::PathFileAccessError);
    // FileLength has no error code: a missing file and a folder both give -1.
    EXPECT_EQ(FileLength(Drives(), "missing.dat"), -1);
    EXPECT_EQ(FileLength(Drives(), "folder"), -1);

    Put("in.dat", "x");
    DosFile input = OpenOrFail("in.dat", FileMode::Input);
    EXPECT_EQ(input.Write("y").Error(), ErrorCode::BadFileNameOrNumber);
    DosFile closed = OpenOrFail("in.dat", FileMode::Input);
    ASSERT_TRUE(closed.Close().Ok());
    EXPECT_EQ(closed.Write("y").Error(), ErrorCode::BadFileNameOrNumber);
    // After Close, reading looks like the end of the file, while writing reports an error.
    EXPECT_EQ(closed.ReadByte(), -1);
    EXPECT_EQ(closed.Length(), -1);
}

TEST(HostErrorCode, MapsHostErrorsToErrorNumbers) {
    EXPECT_EQ(HostErrorCode(ENOSPC, ErrorCode::FileNotFound), ErrorCode::DiskFull);
    EXPECT_EQ(HostErrorCode(EACCES, ErrorCode::FileNotFound), ErrorCode::PermissionDenied);
    EXPECT_EQ(HostErrorCode(EROFS, ErrorCode::FileNotFound), ErrorCode::PermissionDenied);
    EXPECT_EQ(HostErrorCode(EIO, ErrorCode::FileNotFound), ErrorCode::DeviceIoError);
    // The second argument decides only what ENOENT means, since the caller knows whether a file or
    // a folder was sought. The other errors override it: ENOTDIR gives PathNotFound although
    // FileNotFound was passed.
    EXPECT_EQ(HostErrorCode(ENOENT, ErrorCode::PathNotFound), ErrorCode::PathNotFound);
    EXPECT_EQ(HostErrorCode(ENOENT, ErrorCode::FileNotFound), ErrorCode::FileNotFound);
    EXPECT_EQ(HostErrorCode(ENOTDIR, ErrorCode::FileNotFound), ErrorCode::PathNotFound);
}

} // namespace
} // namespace korvex
