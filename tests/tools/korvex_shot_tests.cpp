/*
 * Calls ShotCommand directly on console files built in a temporary folder, first one it must
 * accept, then a row of ones it must refuse. ConsoleBytes makes the file contents and the fixture
 * sends the shots into the same folder, so a test can check both the exit status and what appeared
 * on disk.
 */
#include "tests/test_support.h"
#include "tools/korvex_shot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace korvex {
namespace {

// size_bytes sets only the header field; the string is sizeof(ConsoleState) long whatever is
// passed.
std::string ConsoleBytes(uint32_t magic, uint32_t version, uint32_t size_bytes) {
    auto state = std::make_unique<ConsoleState>();
    state->magic = magic;
    state->layout_version = version;
    state->size_bytes = size_bytes;
    state->video_mode = uint8_t(VideoMode::Graphics);
    return std::string(reinterpret_cast<const char*>(state.get()), sizeof(ConsoleState));
}

// Points KORVEX_SHOTS at a folder for the test's length.
class ShotCommandTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("KORVEX_SHOTS", (folder / "shots").c_str(), 1); }
    void TearDown() override { unsetenv("KORVEX_SHOTS"); }
    test::TempFolder folder;
};

TEST_F(ShotCommandTest, WritesTheShotOfAConsoleFile) {
    folder.Write("console",
                 ConsoleBytes(kConsoleMagic, kConsoleLayoutVersion, sizeof(ConsoleState)));
    EXPECT_EQ(ShotCommand((folder / "console").string(), "now"), 0);
    EXPECT_TRUE(folder.Exists("shots/now.png"));
}

TEST_F(ShotCommandTest, RefusesWhatIsNotAConsoleOfThisLayout) {
    const std::string good =
        ConsoleBytes(kConsoleMagic, kConsoleLayoutVersion, sizeof(ConsoleState));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first three differ in file length and fail before mapping; the last three have the right
    // length, so only the header check can refuse them.
    const Case cases[] = {
        {"empty", ""},
        {"short", good.substr(0, 100)},
        {"long", good + "x"},
        {"wrong magic", ConsoleBytes(0x12345678, kConsoleLayoutVersion, sizeof(ConsoleState))},
        {"wrong version",
         ConsoleBytes(kConsoleMagic, kConsoleLayoutVersion + 1, sizeof(ConsoleState))},
        {"wrong size field", ConsoleBytes(kConsoleMagic, kConsoleLayoutVersion, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("bad", c.bytes);
        EXPECT_EQ(ShotCommand((folder / "bad").string(), "x"), 1);
    }
    EXPECT_EQ(ShotCommand((folder / "missing").string(), "x"), 1);
    // A folder can be opened for reading, so it is the regular-file check that refuses it.
    EXPECT_EQ(ShotCommand(folder.Path().string(), "x"), 1);
    folder.Write("console", good);
    // The console is good here, so the status 1 comes from the name alone.
    EXPECT_EQ(ShotCommand((folder / "console").string(), "../x"), 1);
    // Holds only if every refusal above came before anything created the shots folder.
    EXPECT_FALSE(folder.Exists("shots"));
}

} // namespace
} // namespace korvex
