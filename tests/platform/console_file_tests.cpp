/*
 * Checks how a console file comes into being and which files are refused as one, using real files
 * in a temporary folder. MapConsole takes a path and, optionally, a callback that prepares the new
 * state. The first test calls MapConsole again from inside that callback, which forces the race
 * between two makers within one process. The second test damages copies of a good console file and
 * maps each in turn.
 */
#include "platform/console/console_file.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace korvex {
namespace {

TEST(ConsoleFile, AProcessAttachingWhileAConsoleIsMadeNeverFindsItHalfMade) {
    test::TempFolder folder;
    const std::string path = (folder / "console").string();
    // Another process maps the path while this one still prepares its console: it finds no file
    // there, makes its own, and this one then attaches to that.
    MappedConsole other;
    auto mapped = MapConsole(path, [&](ConsoleState& made) {
        // This 7 must vanish: the inner call finishes first with 9, so the outer call drops its
        // own state and attaches to the finished file.
        made.clock.step_ms = 7;
        auto second = MapConsole(path, [](ConsoleState& theirs) {
            theirs.clock.step_ms = 9;
            return true;
        });
        EXPECT_TRUE(second.Ok());
        if (second.Ok()) {
            other = second.Value();
        }
        return true;
    });
    ASSERT_TRUE(mapped.Ok());
    ASSERT_NE(other.state, nullptr);
    EXPECT_TRUE(other.created);
    EXPECT_FALSE(mapped.Value().created);
    EXPECT_EQ(mapped.Value().state->clock.step_ms, 9);
    // Equal values could come from two copies; a write through one mapping that is read through
    // the other proves shared memory.
    other.state->video[5] = 42;
    EXPECT_EQ(mapped.Value().state->video[5], 42);
    UnmapConsole(other.state);
    UnmapConsole(mapped.Value().state);
    // Only the console itself is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(ConsoleFile, RefusesAFileThatHoldsNoConsoleOfThisLayout) {
    test::TempFolder folder;
    const std::string console = (folder / "console").string();
    auto made = MapConsole(console);
    ASSERT_TRUE(made.Ok());
    UnmapConsole(made.Value().state);
    const std::string whole = folder.Read("console");
    std::string other_version = whole;
    // Size and all other bytes stay good, so the refusal can only come from this byte.
    other_version[4] = static_cast<char>(kConsoleLayoutVersion + 1);
    struct Case {
        const char* what;
        std::string bytes;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"empty", "", ErrorCode::BadFileName},
        {"cut short", whole.substr(0, whole.size() / 2), ErrorCode::BadFileName},
        {"too long", whole + "x", ErrorCode::BadFileName},
        {"foreign", std::string(whole.size(), 'x'), ErrorCode::BadFileName},
        {"another layout", other_version, ErrorCode::BadFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("file", c.bytes);
        auto mapped = MapConsole((folder / "file").string());
        EXPECT_EQ(mapped.Error(), c.expected);
        // A refused file keeps its bytes, even an empty one: mapping must not turn it into a
        // console.
        EXPECT_EQ(folder.Read("file"), c.bytes);
    }
    std::filesystem::create_directories(folder / "folder");
    EXPECT_FALSE(MapConsole((folder / "folder").string()).Ok());
    // A console that its maker refuses is not left behind.
    auto refused = MapConsole((folder / "refused").string(), [](ConsoleState&) { return false; });
    EXPECT_EQ(refused.Error(), ErrorCode::IllegalFunctionCall);
    EXPECT_FALSE(folder.Exists("refused"));
}

} // namespace
} // namespace korvex
