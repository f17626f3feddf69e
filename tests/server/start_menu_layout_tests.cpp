// Where the start menu's entries and the programs menu's rows lie, and which entry a point
// picks.
#include "server/menus/programs_menu.h"
#include "server/menus/start_menu.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_EQ(actual.x1, expected.x1);
    EXPECT_EQ(actual.y1, expected.y1);
    EXPECT_EQ(actual.x2, expected.x2);
    EXPECT_EQ(actual.y2, expected.y2);
}

TEST(StartMenuLayout, PickRowsOfTheThreeEntries) {
    struct Case {
        int x, y;
        StartMenuEntry entry;
    };
    const Case cases[] = {
        {3, 145, StartMenuEntry::Programme},
        {77, 152, StartMenuEntry::Programme},
        {30, 160, StartMenuEntry::MenuSetup},
        {3, 158, StartMenuEntry::MenuSetup},
        {77, 165, StartMenuEntry::MenuSetup},
        {40, 170, StartMenuEntry::Shutdown},
        {77, 177, StartMenuEntry::Shutdown},
        // The gaps between the rows, the top margin and the edges of the panel pick nothing.
        {30, 154, StartMenuEntry::None},
        {40, 142, StartMenuEntry::None},
        {2, 160, StartMenuEntry::None},
        {78, 160, StartMenuEntry::None},
        {30, 166, StartMenuEntry::None},
        {30, 178, StartMenuEntry::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(StartMenuEntryAt(c.x, c.y), c.entry);
    }
}

TEST(ProgramsMenuLayout, GrowsUpwardsNinePixelsPerEntry) {
    const ProgramsMenuLayout three = LayOutProgramsMenu(3);
    ExpectRect(three.box, {77, 120, 161, 150});
    ExpectRect(three.clip, {77, 120, 158, 150});
    ExpectRect(three.click_area, {79, 120, 159, 150});
    ExpectRect(three.programme_row, {3, 144, 83, 152});
    EXPECT_EQ(ProgramLabelY(three, 1), 124);
    EXPECT_EQ(ProgramLabelY(three, 2), 133);
    EXPECT_EQ(ProgramLabelY(three, 3), 142);
    ExpectRect(ProgramPickRow(three, 1), {79, 121, 159, 130});
    ExpectRect(ProgramPickRow(three, 3), {79, 139, 159, 148});

    // No entries: a strip four pixels high with no rows.
    const ProgramsMenuLayout none = LayOutProgramsMenu(0);
    ExpectRect(none.box, {77, 147, 161, 150});
    EXPECT_EQ(ProgramEntryAt(none, 100, 148), 0);
}

TEST(ProgramsMenuLayout, SeventeenOrMoreEntriesStayOnTheScreen) {
    for (int present = 16; present <= 20; ++present) {
        SCOPED_TRACE(present);
        const ProgramsMenuLayout layout = LayOutProgramsMenu(present);
        EXPECT_EQ(layout.rows, 16);
        ExpectRect(layout.box, {77, 3, 161, 150});
        EXPECT_EQ(ProgramLabelY(layout, 1), 7);
        EXPECT_EQ(ProgramEntryAt(layout, 100, 5), 1);
        EXPECT_EQ(ProgramEntryAt(layout, 100, 145), 16);
    }
}

TEST(ProgramsMenuLayout, PicksTheRowUnderThePointerTheLowerOneOnASharedRow) {
    const ProgramsMenuLayout layout = LayOutProgramsMenu(3);
    struct Case {
        int x, y, entry;
    };
    const Case cases[] = {
        // The box's top row lies above the first pick row.
        {100, 120, 0},
        {100, 121, 1},
        {100, 129, 1},
        // Rows 1 and 2 share y = 130: the lower entry wins.
        {100, 130, 2},
        {100, 139, 3},
        {100, 148, 3},
        {79, 140, 3},
        {159, 140, 3},
        // Below the last row, inside the click area; beside the rows.
        {100, 149, 0},
        {100, 150, 0},
        {78, 140, 0},
        {160, 140, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ProgramEntryAt(layout, c.x, c.y), c.entry);
    }
}

TEST(ProgramsMenuLayout, PresentEntriesAndTitles) {
    WindowFileTable table;
    table.Entry(1) = {"Spiele", "spiele.hrp"};
    table.Entry(2) = {"", "ohne.hrp"}; // present, without a name
    table.Entry(3) = {"Leer", ""};     // no window file: not present
    table.Entry(20) = {"Zuletzt", "z.hrp"};
    EXPECT_EQ(PresentEntryCount(table), 3);
    EXPECT_EQ(ProgramTitle(table.Entry(1)), "Spiele");
    EXPECT_EQ(ProgramTitle(table.Entry(2)), "OHNE NAME");
    EXPECT_EQ(ProgramTitle(WindowFileEntry{}), "OHNE NAME");
}

} // namespace
} // namespace korvex
