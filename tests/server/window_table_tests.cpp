// The window table: desktop.dat read with its corrections and written back, and the stacking
// operations, each checked against the table's invariants.
#include "common/write_form.h"
#include "server/windows/window_table.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::Geometry;
using test::WindowTableHolds;

// One window for Stack: depth 1 is the front window, larger depths lie further back, and 0 marks a
// free slot. The position in the list, not the depth, decides the slot.
struct Open {
    std::string title;
    int depth;
};

// Open windows in slots 1, 2, 3 ... with the depths given, each 120x100 at a place of its own.
WindowTable Stack(const std::vector<Open>& windows) {
    WindowTable table;
    // The list may hold at most 30 entries, as many as the table has slots, because nothing here
    // checks its length.
    for (size_t k = 0; k < windows.size(); ++k) {
        // The corner moves 5 pixels right and down per window and starts over after 20, so slot 21
        // gets the same rectangle as slot 1. The largest corner is 95, which puts the far corner
        // at (215, 165), inside the 319 by 180 limits that the reader enforces.
        const int16_t at = static_cast<int16_t>(5 * (k % 20));
        // The array counts from 0 and Slot() from 1: slots[0] is what Slot(1) returns.
        table.slots[k] = {at,
                          at,
                          static_cast<int16_t>(at + 120),
                          static_cast<int16_t>(at + 70),
                          static_cast<int16_t>(windows[k].depth),
                          windows[k].title};
    }
    // Entries with depth 0 are counted too, so a test that passes one has to set the count itself.
    table.OpenWindowCount = static_cast<int16_t>(windows.size());
    return table;
}

// Window k is titled "Wk" and has both slot k and depth k, so W1 is in front and slot order equals
// stacking order.
WindowTable StackOf(int count) {
    std::vector<Open> windows;
    for (int k = 1; k <= count; ++k) {
        windows.push_back({"W" + std::to_string(k), k});
    }
    return Stack(windows);
}

// The titles from the front window to the back.
std::vector<std::string> FrontToBack(const WindowTable& table) {
    std::vector<std::string> titles;
    for (int depth = 1; depth <= table.OpenWindowCount; ++depth) {
        const int slot = SlotAtDepth(table, depth);
        // SlotAtDepth gives 0 when no slot has the depth. The "?" turns such a gap into a readable
        // mismatch instead of an access to a slot 0 that does not exist.
        titles.push_back(slot == 0 ? "?" : table.Slot(slot).Title);
    }
    return titles;
}

// The titles in slot order, to be told apart from FrontToBack: for P, Q, R with depths 3, 1, 2
// this gives P, Q, R, while FrontToBack gives Q, R, P.
std::vector<std::string> SlotTitles(const WindowTable& table) {
    std::vector<std::string> titles;
    for (int i = 1; i <= table.OpenWindowCount; ++i) {
        titles.push_back(table.Slot(i).Title);
    }
    return titles;
}

// Errors raised by the reader pass through to the caller, which is what lets ErrorOf catch them
// around this call.
WindowTable Read(const std::string& bytes) {
    WriteFormReader reader(bytes);
    return ReadWindowTable(reader);
}

TEST(WindowTableFile, RecordsAreCorrectedAsTheyAreRead) {
    struct Case {
        std::string record;
        WindowSlot slot;
    };
    // The limits are 319 across and 180 down. A value on the limit is kept, and one past it is
    // replaced: a first corner of 320,181 becomes 299,164 and a second corner becomes 319,180.
    // Negative corners stay as they are, and the comma in "Links, oben" does not split the title.
    const Case cases[] = {
        {"400,190,500,195,1,\"X\"", {299, 164, 319, 180, 1, "X"}},
        {"319,180,319,180,1,\"X\"", {319, 180, 319, 180, 1, "X"}},
        {"320,181,320,181,1,\"X\"", {299, 164, 319, 180, 1, "X"}},
        {"-40,-30,100,90,2,\"Links, oben\"", {-40, -30, 100, 90, 2, "Links, oben"}},
        {"0,0,0,0,0,\"\"", {0, 0, 0, 0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The file ends after one record, which is accepted: only the first record has to be
        // there.
        const WindowTable table = Read(c.record + "\r\n");
        const WindowSlot& s = table.Slot(1);
        EXPECT_EQ(std::tie(s.X1, s.Y1, s.X2, s.Y2, s.Depth, s.Title),
                  std::tie(c.slot.X1, c.slot.Y1, c.slot.X2, c.slot.Y2, c.slot.Depth, c.slot.Title));
    }
}

TEST(WindowTableFile, EveryRecordWithADepthCountsOneOpenWindow) {
    // The depths are deliberately not in slot order, so the front-to-back check cannot pass by
    // reading the slots in sequence.
    std::string bytes = "10,10,100,100,2,\"A\"\r\n20,20,120,120,1,\"B\"\r\n"
                        "30,30,130,130,3,\"C\"\r\n";
    for (int i = 4; i <= 30; ++i) {
        bytes += "0,0,0,0,0,\"\"\r\n";
    }
    const WindowTable table = Read(bytes);
    EXPECT_EQ(table.OpenWindowCount, 3);
    EXPECT_EQ(FrontToBack(table), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_TRUE(WindowTableHolds(table));
}

// What a hand edit can leave, and the table the boot makes of it: no open window is lost, and no
// later operation can overwrite one.
TEST(WindowTableFile, ABrokenTableIsPutInOrderWithoutLosingAWindow) {
    struct Case {
        std::string name;
        std::vector<std::string> records;
        std::vector<std::string> slots; // titles of slots 1 to OpenWindowCount
        std::vector<std::string> front_to_back;
    };
    // Windows move down into free slots in slot order, and depths are renumbered from 1 by their
    // old order. Depths 7 and 4 become 2 and 1, so B ends up in front. Equal depths are settled by
    // slot: 1, 1, 3 becomes 1, 2, 3. Depth 0 alone makes a slot free, so the title "X" is dropped
    // and B moves to slot 1.
    const Case cases[] = {
        {"kept as it is",
         {"10,10,100,100,2,\"A\"", "20,20,120,120,1,\"B\""},
         {"A", "B"},
         {"B", "A"}},
        {"gap before and between",
         {"0,0,0,0,0,\"\"", "10,10,100,100,1,\"A\"", "0,0,0,0,0,\"\"", "20,20,120,120,2,\"B\""},
         {"A", "B"},
         {"A", "B"}},
        {"repeated depths",
         {"10,10,100,100,1,\"A\"", "20,20,120,120,1,\"B\"", "30,30,130,130,3,\"C\""},
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"missing depths",
         {"10,10,100,100,7,\"A\"", "20,20,120,120,4,\"B\""},
         {"A", "B"},
         {"B", "A"}},
        {"title on a free slot", {"10,10,100,100,0,\"X\"", "20,20,120,120,1,\"B\""}, {"B"}, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (const std::string& record : c.records) {
            bytes += record + "\r\n";
        }
        WindowTable table = Read(bytes);
        RepairWindowTable(table);
        EXPECT_TRUE(WindowTableHolds(table));
        EXPECT_EQ(SlotTitles(table), c.slots);
        EXPECT_EQ(FrontToBack(table), c.front_to_back);
        // Opening one more window shows that the repaired count is right: with a count too low,
        // the new window could land on a slot already in use.
        EXPECT_TRUE(OpenWindowInTable(table, "Neu", {50, 50, 150, 150}));
        EXPECT_TRUE(WindowTableHolds(table));
        EXPECT_EQ(table.OpenWindowCount, static_cast<int>(c.slots.size()) + 1);
    }
}

TEST(WindowTableFile, AnEmptyFileHasNoFirstRecord) {
    EXPECT_EQ(test::ErrorOf([] { Read(""); }), ErrorCode::InputPastEnd);
    // A record that breaks off after three of its six fields raises the same error as a missing
    // one.
    EXPECT_EQ(test::ErrorOf([] { Read("10,10,100"); }), ErrorCode::InputPastEnd);
}

TEST(WindowTableFile, RecordsPastTheThirtiethAreNotRead) {
    std::string bytes;
    // Record i carries depth i, so the thirty records that are read form a complete stack of
    // depths 1 to 30 by themselves.
    for (int i = 1; i <= 35; ++i) {
        bytes += "10,10,100,100," + std::to_string(i) + ",\"W" + std::to_string(i) + "\"\r\n";
    }
    const WindowTable table = Read(bytes);
    EXPECT_EQ(table.OpenWindowCount, 30);
    EXPECT_EQ(table.Slot(30).Title, "W30");
    EXPECT_TRUE(WindowTableHolds(table, Geometry::Bounds));
}

TEST(WindowTableFile, IsWrittenAsThirtyLinesThatReadBackTheSame) {
    WindowTable table = Stack({{"Programme", 2}, {"Spiele, alt", 1}});
    // A title of 300 characters must come back whole; neither writing nor reading may shorten it.
    table.Slot(1).Title = std::string(300, 'T');
    const std::string text = FormatWindowTable(table);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    // Skipping past the first line end leads to the record of slot 2. Stack put that window at 5,5
    // to 125,75, and the expected record with its line end is 28 characters long.
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, 28), "5,5,125,75,1,\"Spiele, alt\"\r\n");
    EXPECT_TRUE(text.ends_with("0,0,0,0,0,\"\"\r\n"));
    const WindowTable back = Read(text);
    EXPECT_EQ(SlotTitles(back), SlotTitles(table));
    EXPECT_EQ(back.OpenWindowCount, 2);
    EXPECT_TRUE(WindowTableHolds(back));
}

TEST(WindowTableFile, AQuoteInATitleIsWrittenAsAnApostrophe) {
    // The quote is the delimiter of the title field, so one inside a title would end the field
    // early. The second window shows that the record after it is still read from its proper start.
    const WindowTable back = Read(FormatWindowTable(Stack({{"Karl\"s Spiele", 1}, {"Zwei", 2}})));
    EXPECT_EQ(SlotTitles(back), (std::vector<std::string>{"Karl's Spiele", "Zwei"}));
}

TEST(WindowTableLookups, FrontWindowAndTitlesLookOnlyAtOpenSlots) {
    WindowTable table = Stack({{"P", 2}, {"Q", 1}, {"R", 3}});
    // The result is a slot number, not a depth: Q has depth 1 and sits in slot 2.
    EXPECT_EQ(FrontWindow(table), 2);
    EXPECT_TRUE(TitleExists(table, "R"));
    EXPECT_FALSE(TitleExists(table, "r"));
    // A title beyond OpenWindowCount is not looked at.
    table.Slot(4).Title = "S";
    EXPECT_FALSE(TitleExists(table, "S"));
    EXPECT_EQ(FrontWindow(WindowTable{}), 0);
    // Unused slots have empty titles, so a search that ran past the count of 0 would find "" here.
    EXPECT_FALSE(TitleExists(WindowTable{}, ""));
}

TEST(WindowTableLookups, WindowUnderPointerIsTheOneNearestTheFront) {
    // Slot 1 at (0,0)-(120,70), slot 2 at (5,5)-(125,75), slot 3 at (10,10)-(130,80).
    const WindowTable table = Stack({{"P", 3}, {"Q", 1}, {"R", 2}});
    struct Case {
        int x, y, slot;
    };
    // The point (7,7) lies in slots 1 and 2, and slot 2 wins with depth 1. Edges belong to the
    // window: (125,75) is the last corner of slot 2, while one pixel further right only slot 3 is
    // left. (131,5) is outside all three and gives 0.
    const Case cases[] = {{0, 0, 1},    {7, 7, 2},    {128, 78, 3},
                          {125, 75, 2}, {126, 75, 3}, {131, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(WindowUnderPointer(table, c.x, c.y), c.slot);
    }
    // A depth that belongs to no slot abandons the search.
    WindowTable gap = table;
    // Depths are now 3, 1, 4, so no slot has depth 2. Slot 2 still has depth 1 and covers (7,7),
    // yet the answer is 0: a gap further back is enough to void a hit in front of it.
    gap.Slot(3).Depth = 4;
    EXPECT_EQ(WindowUnderPointer(gap, 7, 7), 0);
}

// One operation on a stack of windows, and the stack it leaves.
struct OperationCase {
    std::string name;
    std::vector<Open> before;
    std::function<void(WindowTable&)> operation;
    std::vector<std::string> slots_after;
    std::vector<std::string> front_to_back_after;
};

TEST(WindowTableOperations, KeepTheInvariants) {
    const OperationCase cases[] = {
        {"open on an empty desktop",
         {},
         [](WindowTable& t) {
             EXPECT_TRUE(OpenWindowInTable(t, "Neu", {10, 10, 100, 100}));
         },
         {"Neu"},
         {"Neu"}},
        {"open in front of two",
         {{"P", 1}, {"Q", 2}},
         [](WindowTable& t) {
             // The new window takes the next slot, 3, and depth 1; P and Q go from depths 1 and 2
             // to 2 and 3.
             EXPECT_TRUE(OpenWindowInTable(t, "Neu", {10, 10, 100, 100}));
         },
         {"P", "Q", "Neu"},
         {"Neu", "P", "Q"}},
        {"bring the back one to the front",
         {{"P", 1}, {"Q", 2}, {"R", 3}},
         [](WindowTable& t) { BringToFront(t, 3); },
         {"P", "Q", "R"},
         {"R", "P", "Q"}},
        {"bring the middle one to the front",
         {{"P", 1}, {"Q", 2}, {"R", 3}},
         [](WindowTable& t) { BringToFront(t, 2); },
         {"P", "Q", "R"},
         {"Q", "P", "R"}},
        {"bring the front one to the front",
         {{"P", 1}, {"Q", 2}},
         [](WindowTable& t) { BringToFront(t, 1); },
         {"P", "Q"},
         {"P", "Q"}},
        {"bring an unused slot to the front",
         {{"P", 1}, {"Q", 2}},
         [](WindowTable& t) { BringToFront(t, 5); },
         {"P", "Q"},
         {"P", "Q"}},
        {"close the back one",
         {{"P", 1}, {"Q", 2}, {"R", 3}},
         [](WindowTable& t) { EXPECT_TRUE(CloseWindowInTable(t, 3)); },
         {"P", "Q"},
         {"P", "Q"}},
        {"close the middle slot",
         {{"P", 3}, {"Q", 1}, {"R", 2}},
         [](WindowTable& t) { EXPECT_TRUE(CloseWindowInTable(t, 2)); },
         {"P", "R"},
         {"R", "P"}},
        {"close the only one",
         {{"P", 1}},
         [](WindowTable& t) { EXPECT_TRUE(CloseWindowInTable(t, 1)); },
         {},
         {}},
        {"close an unused slot",
         {{"P", 1}},
         [](WindowTable& t) { EXPECT_FALSE(CloseWindowInTable(t, 2)); },
         {"P"},
         {"P"}},
        {"maximise the back one",
         {{"P", 1}, {"Q", 2}},
         [](WindowTable& t) {
             // Maximising also raises the window: Q goes from depth 2 to 1 and P from 1 to 2,
             // while both keep their slots.
             MaximiseWindow(t, 2);
             EXPECT_EQ(t.Slot(2).Frame().x2, 319);
             EXPECT_EQ(t.Slot(2).Frame().y2, 180);
             EXPECT_EQ(t.Slot(2).Frame().x1 + t.Slot(2).Frame().y1, 0);
         },
         {"P", "Q"},
         {"Q", "P"}},
        {"compact a table without a gap",
         {{"P", 1}, {"Q", 2}},
         [](WindowTable& t) { CompactWindowTable(t); },
         {"P", "Q"},
         {"P", "Q"}},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowTable table = Stack(c.before);
        // The starting stack must be valid, so that a failure after the operation can be blamed on
        // the operation.
        ASSERT_TRUE(WindowTableHolds(table));
        c.operation(table);
        EXPECT_TRUE(WindowTableHolds(table));
        EXPECT_EQ(SlotTitles(table), c.slots_after);
        EXPECT_EQ(FrontToBack(table), c.front_to_back_after);
    }
}

TEST(WindowTableOperations, ThirtyWindowsAreTheLimit) {
    WindowTable full = StackOf(30);
    const WindowTable before = full;
    EXPECT_FALSE(OpenWindowInTable(full, "31", {0, 0, 50, 50}));
    // Comparing the written form covers all thirty records at once: a refused open must leave
    // every one of them unchanged.
    EXPECT_EQ(FormatWindowTable(full), FormatWindowTable(before));

    // Closing one of 30 leaves 29 in slots 1 to 29, depths 1 to 29 in their old order.
    ASSERT_TRUE(CloseWindowInTable(full, 12));
    EXPECT_EQ(full.OpenWindowCount, 29);
    EXPECT_TRUE(WindowTableHolds(full));
    std::vector<std::string> expected;
    for (int k = 1; k <= 30; ++k) {
        if (k != 12) {
            expected.push_back("W" + std::to_string(k));
        }
    }
    // In this stack slot and depth were equal, and closing slot 12 lowers both by one for every
    // later window: W13 goes from slot 13, depth 13 to slot 12, depth 12. One expected list
    // therefore serves both checks.
    EXPECT_EQ(FrontToBack(full), expected);
    EXPECT_EQ(SlotTitles(full), expected);
}

TEST(WindowTableOperations, CompactionClosesAGapInOnePass) {
    // Windows in slots 1 and 3 (slot 2 unused), as a hand-edited desktop.dat may leave them.
    WindowTable table = Stack({{"P", 1}, {"", 0}, {"R", 2}});
    table.Slot(2) = WindowSlot{};
    // Stack counted the free entry as well, so the count is set back to the two real windows. R
    // then stands in slot 3, beyond the count, and compaction has to look past OpenWindowCount to
    // find it.
    table.OpenWindowCount = 2;
    CompactWindowTable(table);
    EXPECT_TRUE(WindowTableHolds(table));
    EXPECT_EQ(SlotTitles(table), (std::vector<std::string>{"P", "R"}));
}

// A model of the stack (titles front to back) run side by side with the table through a long
// sequence of random operations; the invariants and the order must agree after every step.
TEST(WindowTableOperations, ARandomSequenceKeepsTheStackOfTheModel) {
    // The fixed seed gives the same sequence in every run, so a failing step can be reproduced.
    std::mt19937 random(1234);
    WindowTable table;
    std::vector<std::string> model; // front first
    // The number goes up even when an open is refused, so no title is used twice and erasing a
    // title from the model removes exactly one entry.
    int opened = 0;
    for (int step = 0; step < 2000; ++step) {
        const int count = table.OpenWindowCount;
        // An empty table gets slot 1 as a placeholder, which avoids a remainder by zero; the cases
        // below test the count before they use the slot.
        const int slot = count == 0 ? 1 : 1 + static_cast<int>(random() % count);
        // The title is copied before the operation, because closing a window moves others down and
        // the slot may then hold a different one.
        const std::string title = count == 0 ? "" : table.Slot(slot).Title;
        switch (random() % 4) {
        case 0:
            // With 30 windows open the call returns false, and the model must then stay as it is.
            if (OpenWindowInTable(table, "N" + std::to_string(++opened), {1, 2, 60, 70})) {
                model.insert(model.begin(), "N" + std::to_string(opened));
            }
            break;
        case 1:
            if (count > 0 && CloseWindowInTable(table, slot)) {
                std::erase(model, title);
            }
            break;
        case 2:
            if (count > 0) {
                BringToFront(table, slot);
                std::erase(model, title);
                model.insert(model.begin(), title);
            }
            break;
        default:
            if (count > 0) {
                // For the stacking order this is the same as BringToFront, so the model makes the
                // same change.
                MaximiseWindow(table, slot);
                std::erase(model, title);
                model.insert(model.begin(), title);
            }
            break;
        }
        // An assertion rather than an expectation: once table and model differ, later steps would
        // only repeat the first mismatch.
        ASSERT_TRUE(WindowTableHolds(table)) << "after step " << step;
        ASSERT_EQ(FrontToBack(table), model) << "after step " << step;
    }
}

} // namespace
} // namespace korvex
