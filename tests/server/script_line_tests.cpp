// The pure parts of the window script interpreter: keywords, "if " parts, position settings,
// labels, chained names, application lines, the interpreter table and the plan of the saved area.

#include "common/write_form.h"
#include "server/scripts/area_save.h"
#include "server/scripts/interpreter_table.h"
#include "server/scripts/script_line.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// A keyword takes its own single blank with it and the rest of the line is kept as written: "goto
// start " with two blanks gives " start ". The word pause has no blank of its own, so "pause for a
// click" keeps the one before "for". The blank is also what tells go from goto: "goto" alone
// matches neither.
TEST(ScriptLine, KeywordsMatchInLowerCaseWithTheirBlank) {
    struct Case {
        const char* line;
        Keyword keyword;
        // For a line without a keyword this is the whole line, unchanged, so a caller can still
        // read it as a label or an application line.
        const char* argument;
    } const cases[] = {
        {"if answer.dat,munoover,ende", Keyword::If, "answer.dat,munoover,ende"},
        {"goto  start ", Keyword::Goto, " start "},
        {"pos1x 40", Keyword::Pos1X, "40"},
        {"pos1y 40", Keyword::Pos1Y, "40"},
        {"pos2x 40", Keyword::Pos2X, "40"},
        {"pos2y 40", Keyword::Pos2Y, "40"},
        {"open MUNO ", Keyword::Open, "MUNO "},
        {"pause", Keyword::Pause, ""},
        {"pause for a click", Keyword::Pause, " for a click"},
        {"pausen", Keyword::Pause, "n"}, // the rest of a pause line is ignored
        {"close MUNO", Keyword::Close, "MUNO"},
        {"max MUNO", Keyword::Max, "MUNO"},
        {"exec dir", Keyword::Exec, "dir"},
        {"go next", Keyword::Go, "next"},
        // Not keywords: upper case, a missing blank, an indent, a label.
        {"PAUSE", Keyword::None, "PAUSE"},
        {"Goto x", Keyword::None, "Goto x"},
        {"goto", Keyword::None, "goto"},
        {"gox", Keyword::None, "gox"},
        {" pause", Keyword::None, " pause"},
        {"if", Keyword::None, "if"},
        {":start", Keyword::None, ":start"},
        {"", Keyword::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptLine line = ParseScriptLine(c.line);
        EXPECT_EQ(line.keyword, c.keyword);
        EXPECT_EQ(line.argument, c.argument);
    }
}

// Only the first two commas separate, so "a,b,c,d" leaves "c,d" as the label. Blanks around each
// part are dropped. Empty parts are allowed, which makes ",," a valid test of three empty strings,
// while fewer than two commas give no test at all.
TEST(ScriptLine, AnIfLineSplitsAtItsFirstTwoCommas) {
    struct Case {
        const char* argument;
        bool valid;
        const char* file;
        const char* value;
        const char* label;
    } const cases[] = {
        {"answer.dat,munoover,lost", true, "answer.dat", "munoover", "lost"},
        {"  answer.dat , munoover ,  lost  ", true, "answer.dat", "munoover", "lost"},
        {"a,b,c,d", true, "a", "b", "c,d"},
        {",,", true, "", "", ""},
        {"answer.dat,munoover", false, "", "", ""},
        {"answer.dat", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::optional<IfTest> test = ParseIfTest(c.argument);
        ASSERT_EQ(test.has_value(), c.valid);
        // The rows marked invalid have no parts to compare; their empty strings only fill the
        // columns.
        if (test) {
            EXPECT_EQ(test->file, c.file);
            EXPECT_EQ(test->value, c.value);
            EXPECT_EQ(test->label, c.label);
        }
    }
}

// The number at the start of the text is read, with blanks before it and text after it ignored,
// and text without a number counts as 0. A half goes to the even neighbour: 12.5 becomes 12 and
// 13.5 becomes 14. The result is held between 0 and the limit, also for 1e300, which no int could
// hold, so the bound must apply before any conversion to int.
TEST(ScriptLine, PositionSettingsRoundHalfToEvenAndStayOnTheScreen) {
    struct Case {
        const char* argument;
        int limit;
        int value;
    } const cases[] = {
        {"400", kScriptXLimit, 319},
        {"-5", kScriptYLimit, 0},
        {"190", kScriptYLimit, 180},
        {"12.5", kScriptXLimit, 12},
        {"13.5", kScriptXLimit, 14},
        {"abc", kScriptXLimit, 0},
        {"   77 pixels", kScriptXLimit, 77},
        {"+8.49", kScriptXLimit, 8},
        {"1e2", kScriptXLimit, 100},
        {"-0.5", kScriptXLimit, 0},
        {"1e300", kScriptYLimit, 180},
        {"-1e300", kScriptYLimit, 0},
        {"99999999999999999999999", kScriptXLimit, 319},
        {"", kScriptXLimit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(SettingValue(c.argument, c.limit), c.value);
    }
}

// The whole line has to be a colon followed directly by the label, so a blank after the colon or
// at the end prevents a match. Only the first colon is the marker: "::a" carries the label ":a",
// and a lone ":" carries the empty one.
TEST(ScriptLine, LabelsMatchTheLettersWithoutRegardToCase) {
    struct Case {
        const char* line;
        const char* label;
        bool matches;
    } const cases[] = {
        {":lost", "lost", true},   {":LOST", "lost", true},   {":Lost", "LOST", true},
        {":lost ", "lost", false}, {": lost", "lost", false}, {"lost", "lost", false},
        {":", "", true},           {":\x84", "\x8e", false}, // only A-Z fold
        {":a1", "A1", true},       {"::a", ":a", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsLabelLine(c.line, c.label), c.matches);
    }
}

// Blanks at both ends go before the extension is added. A dot at the very end counts as a dot too,
// so "next." stays as it is.
TEST(ScriptLine, AChainedScriptGetsTheScriptExtensionOnlyWithoutADot) {
    EXPECT_EQ(ChainedScriptName("next"), "next.zul");
    EXPECT_EQ(ChainedScriptName("  next  "), "next.zul");
    EXPECT_EQ(ChainedScriptName("next.txt"), "next.txt");
    EXPECT_EQ(ChainedScriptName("c:\\games\\next."), "c:\\games\\next.");
}

// The word is what stands before the first blank. Without a blank, or with the blank in first
// place, there is no word and the line is not an application line.
TEST(ScriptLine, AnApplicationLineHandsItsArgumentsAfterTwoBlanks) {
    EXPECT_EQ(ApplicationWord("DEMO INIT"), "DEMO");
    EXPECT_EQ(ApplicationWord("demo"), std::nullopt);
    EXPECT_EQ(ApplicationWord(" demo init"), std::nullopt);
    EXPECT_EQ(ApplicationWord(":label"), std::nullopt);
    EXPECT_EQ(ApplicationCommandLine("C:\\zul\\", "demo.exe", "DEMO INIT"),
              "C:\\zul\\demo.exe  INIT");
    // The word and one blank are removed, leaving " a b ". Behind the program's two blanks that
    // makes three in a row, and the blank at the end is kept.
    EXPECT_EQ(ApplicationCommandLine("C:\\zul\\", "demo.exe", "demo  a b "),
              "C:\\zul\\demo.exe   a b ");
}

// Duplicates and the pair of empty strings are stored like other entries, hence a size of 4. The
// search settles which duplicate counts.
TEST(InterpreterTable, EntriesAreFoundByTheirWordWithoutRegardToCase) {
    WriteFormReader reader("\"muno\",\"muno.exe\"\r\n\"MAZO\",\"mazo.exe\"\r\n"
                           "\"muno\",\"second.exe\"\r\n\"\",\"\"\r\n");
    const InterpreterTable table = ReadInterpreterTable(reader);
    ASSERT_EQ(table.size(), 4u);
    ASSERT_NE(FindInterpreter(table, "MUNO"), nullptr);
    EXPECT_EQ(FindInterpreter(table, "MUNO")->Program, "muno.exe"); // the first entry wins
    EXPECT_EQ(FindInterpreter(table, "mazo")->Program, "mazo.exe");
    EXPECT_EQ(FindInterpreter(table, "wandr"), nullptr);
}

// A longer file is no error: reading stops at the limit, with w100 as the last entry kept.
TEST(InterpreterTable, EntriesAfterTheHundredthAreNotRead) {
    std::string text;
    for (int i = 1; i <= 150; ++i) {
        text += "\"w" + std::to_string(i) + "\",\"p" + std::to_string(i) + ".exe\"\r\n";
    }
    WriteFormReader reader(text);
    const InterpreterTable table = ReadInterpreterTable(reader);
    EXPECT_EQ(table.size(), kInterpreterEntries);
    EXPECT_NE(FindInterpreter(table, "w100"), nullptr);
    EXPECT_EQ(FindInterpreter(table, "w101"), nullptr);
}

// The corners are sorted and cut to the screen first. The area is split when the corner
// differences multiply to more than 28 800: 160 x 180 stays whole, 170 x 170 does not. The split
// column is the mean of both x values with a half going to even, so 4 and 315 give 159.5 and then
// 160.
TEST(AreaSave, ALargeAreaIsSavedInTwoHalvesThatShareTheMiddleColumn) {
    struct Case {
        const char* what;
        Rect area;
        Rect first;
        std::optional<Rect> second;
    } const cases[] = {
        {"311 x 160", {4, 16, 315, 176}, {4, 16, 160, 176}, Rect{160, 16, 315, 176}},
        {"99 x 99", {10, 10, 109, 109}, {10, 10, 109, 109}, std::nullopt},
        {"exactly 28 800", {0, 0, 160, 180}, {0, 0, 160, 180}, std::nullopt},
        {"28 900 is split", {0, 0, 170, 170}, {0, 0, 85, 170}, Rect{85, 0, 170, 170}},
        {"the middle rounds to even", {1, 0, 170, 180}, {1, 0, 86, 180}, Rect{86, 0, 170, 180}},
        {"the whole screen", {0, 0, 319, 199}, {0, 0, 160, 199}, Rect{160, 0, 319, 199}},
        // Corners in reverse: w x h would be negative, yet the area is split all the same.
        {"x swapped", {315, 16, 4, 176}, {4, 16, 160, 176}, Rect{160, 16, 315, 176}},
        {"swapped whole screen", {319, 0, 0, 199}, {0, 0, 160, 199}, Rect{160, 0, 319, 199}},
        {"a tiny window's inside", {14, 26, 8, 20}, {8, 20, 14, 26}, std::nullopt},
        {"partly off the screen", {-4, 10, 2, 12}, {0, 10, 2, 12}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<AreaSavePlan> plan = PlanAreaSave(c.area);
        ASSERT_TRUE(plan.has_value());
        const auto same = [](const Rect& a, const Rect& b) {
            return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
        };
        EXPECT_TRUE(same(plan->first, c.first));
        ASSERT_EQ(plan->second.has_value(), c.second.has_value());
        if (c.second) {
            EXPECT_TRUE(same(*plan->second, *c.second));
        }
        // Each block fits a buffer of 32 001 words.
        const auto words = [](const Rect& r) {
            // Corners are inclusive, so columns 4 to 160 are 157 pixels wide, not 156.
            return Screen::WordsFor(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
        };
        EXPECT_LE(words(plan->first), kScriptSaveWords);
        if (plan->second) {
            EXPECT_LE(words(*plan->second), kScriptSaveWords);
        }
    }
    // Nothing of this area is on the screen, so there is no block to save and no plan.
    EXPECT_FALSE(PlanAreaSave({-10, -10, -2, -2}).has_value());
}

} // namespace
} // namespace korvex

namespace korvex {
namespace {

// A picture saved from one place comes back pixel for pixel at another, also when it is kept as
// two halves: the middle column goes back to the same place from both.
TEST(AreaSave, TheSavedPictureComesBackWhereTheAreaMoved) {
    // Both rectangles of a row have the same size. In the first row the halves share column 150,
    // which has to land on column 160 from either half.
    struct Case {
        const char* what;
        Rect from, to;
    } const cases[] = {
        {"two halves", {4, 16, 296, 166}, {14, 21, 306, 171}},
        {"one block", {10, 10, 109, 109}, {0, 60, 99, 159}},
        {"two halves, odd width", {3, 16, 299, 170}, {0, 10, 296, 164}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<uint8_t, kVideoBytes> video{};
        Screen screen(video);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                // Neighbours differ by 7 sideways and by 13 downwards, modulo 251, so a picture
                // restored one pixel off is noticed.
                screen.SetPoint(x, y, (x * 7 + y * 13) % 251);
            }
        }
        // A copy is needed because the screen draws into the video array itself, which is cleared
        // below.
        const std::array<uint8_t, kVideoBytes> before = video;
        AreaSave saved;
        saved.Save(screen, c.from);
        // After this, pixels of the picture can only come from the saved blocks, and anything
        // written outside the target shows up as not 0.
        video.fill(0);
        saved.Restore(screen, c.to);
        const int dx = c.to.x1 - c.from.x1, dy = c.to.y1 - c.from.y1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool in_target = x >= c.to.x1 && x <= c.to.x2 && y >= c.to.y1 && y <= c.to.y2;
                // Each target pixel is looked up where it came from. In the first row dx is 10 and
                // dy is 5, so (14,21) must show what stood at (4,16): (28 + 208) % 251 = 236.
                const int expected =
                    in_target ? before[static_cast<size_t>((y - dy) * kScreenWidth + x - dx)] : 0;
                // Stopping at the first wrong pixel keeps a shifted picture from reporting
                // thousands of failures.
                ASSERT_EQ(screen.Point(x, y), expected) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace korvex
