// What passes between the server and a hosted application: the word of the command tail and the
// exchange files as bytes.
#include "common/hosting.h"
#include "platform/machine.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace korvex {
namespace {

TEST(HostingWord, IsTheTailWithoutLeadingBlanksInUpperCase) {
    struct Case {
        std::string tail, word;
    };
    const Case cases[] = {
        {"  INIT", "INIT"},
        {"  draw", "DRAW"},   // a script may write the word in any case
        {"  DRAW ", "DRAW "}, // trailing blanks stay, so the word is not known
        {"  Mouse x", "MOUSE X"},
        {"  init\x84", "INIT\x84"}, // only a-z change
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(CommandWord(c.tail), c.word);
    }
}

TEST(HostingFiles, AreOneLineEachAndReadBackMissingAsZeros) {
    test::MachineFixture fixture;
    Machine& machine = *fixture.machine;

    WritePosFile(machine, Rect{54, 36, 196, 146});
    EXPECT_EQ(fixture.folder.Read("c/pos.dat"), "54,36,196,146\r\n");
    const Rect area = ReadPosFile(machine);
    EXPECT_EQ(std::vector<int>({area.x1, area.y1, area.x2, area.y2}),
              std::vector<int>({54, 36, 196, 146}));
    WriteCursorFile(machine, Click{100, -60});
    EXPECT_EQ(fixture.folder.Read("c/cursor.dat"), "100,-60\r\n");
    EXPECT_EQ(ReadCursorFile(machine).y, -60);
    WriteAnswerFile(machine, "");
    EXPECT_EQ(fixture.folder.Read("c/answer.dat"), "\r\n");
    WriteAnswerFile(machine, "munoover");
    EXPECT_EQ(fixture.folder.Read("c/answer.dat"), "munoover\r\n");

    // Blanks before an item are skipped; a file that is missing or short leaves zeros.
    fixture.folder.Write("c/cursor.dat", " 7, 8\r\n");
    EXPECT_EQ(ReadCursorFile(machine).x, 7);
    EXPECT_EQ(ReadCursorFile(machine).y, 8);
    fixture.folder.Write("c/pos.dat", "5\r\n");
    EXPECT_EQ(ReadPosFile(machine).x1, 5);
    EXPECT_EQ(ReadPosFile(machine).y2, 0);
    std::filesystem::remove(fixture.folder / "c/cursor.dat");
    EXPECT_EQ(ReadCursorFile(machine).x, 0);
}

} // namespace
} // namespace korvex
