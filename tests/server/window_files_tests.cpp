// The window-file operations on real files: removing an icon, moving one between windows (a
// full target refuses, no icon is ever lost), deleting an empty window's file.
#include "common/write_form.h"
#include "server/windows/window_drawing.h"
#include "server/windows/window_files.h"
#include "tests/server/window_invariants.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Icons = std::vector<IconRecord>;

// A window file of the records given, padded with empty records to `lines`.
std::string WindowFile(const Icons& icons, size_t lines = kIconRecords) {
    // Taking the larger count keeps a long list whole: 45 records with `lines` at 40 stay 45,
    // where a plain resize to 40 would cut the five that the forty-record test needs.
    Icons padded = icons;
    padded.resize(std::max(lines, icons.size()));
    return FormatIconRecords(padded);
}

// Numbering starts at 1 like the record numbers given to RemoveIcon and MoveIcon, so record n of
// Numbered("B", 40) is "Bn","Bn.exe".
Icons Numbered(const std::string& prefix, int count) {
    Icons icons;
    for (int k = 1; k <= count; ++k) {
        icons.push_back({prefix + std::to_string(k), prefix + std::to_string(k) + ".exe"});
    }
    return icons;
}

size_t LineCount(const std::string& bytes) {
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

class WindowFiles : public ::testing::Test {
protected:
    // Must stay declared before `zul`, which is a reference into it; members are initialised in
    // declaration order.
    test::ZulState state;
    Zul& zul = state.zul;

    // Window A (slot 1, behind) at (0,0)-(150,150) and window B (slot 2, in front) at
    // (100,0)-(300,150); window C (slot 3, at the back) at (0,155)-(60,180) has no window file.
    void SetUp() override {
        // The array counts from 0 while the window numbers passed to MoveIcon count from 1, so
        // slots[0] is window 1. The fifth value is the depth, 1 being the front; the three depths
        // must stay a permutation of 1 to 3 for WindowTableHolds.
        zul.windows.slots[0] = {0, 0, 150, 150, 2, "A"};
        zul.windows.slots[1] = {100, 0, 300, 150, 1, "B"};
        zul.windows.slots[2] = {0, 155, 60, 180, 3, "C"};
        zul.windows.OpenWindowCount = 3;
        // Has to be on the drive before LoadWindowFiles reads it. C gets no row, which makes it
        // the window without a file in the move cases.
        state.WriteFile("zul.dat", "\"A\",\"a.hrp\"\r\n\"B\",\"b.hrp\"\r\n");
        LoadWindowFiles(zul);
    }
    void PointerAt(int x, int y) {
        zul.pointer.PointerX = static_cast<int16_t>(x);
        zul.pointer.PointerY = static_cast<int16_t>(y);
        state.ParkPointer();
    }
    Icons Records(const std::string& file) const {
        WriteFormReader reader(state.ReadFile(file));
        Icons records = ReadIconRecords(reader, kIconRecords, FirstRecord::EndTestedFirst);
        // Only the padding at the end is dropped. An empty record between two icons stays, so a
        // comparison with the result still notices a gap left in the middle.
        while (!records.empty() && records.back().Empty()) {
            records.pop_back();
        }
        return records;
    }
};

// The expected order follows from two steps: {a, b, c, d} with n = 2 becomes {a, none, c, d}, then
// the first empty record leaves its place and one is added at the end, giving {a, c, d, none}. The
// number of lines stays the same throughout.
TEST_F(WindowFiles, RemoveIconEmptiesTheRecordAndMovesTheFirstGapToTheEnd) {
    struct Case {
        std::string name;
        Icons before;
        size_t lines;
        int n;
        Icons after;
    };
    const IconRecord a{"A", "a.txt"}, b{"B", "b.bas"}, c{"C", "c.exe"}, d{"D", "d"}, none;
    const Case cases[] = {
        {"a middle record of four", {a, b, c, d}, 40, 2, {a, c, d}},
        {"as many lines as were read", {a, b, c, d}, 4, 2, {a, c, d, none}},
        {"the last record", {a, b, c}, 3, 3, {a, b, none}},
        // The emptiness of record 1 moves to the end; the emptied record 2 stays in place.
        {"behind an empty first record", {none, b, c}, 3, 2, {none, c, none}},
        {"a record past the end", {a, b}, 2, 5, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        state.WriteFile("a.hrp", WindowFile(k.before, k.lines));
        RemoveIcon(zul, 1, k.n);
        const std::string written = state.ReadFile("a.hrp");
        EXPECT_EQ(LineCount(written), k.lines);
        EXPECT_EQ(written, WindowFile(k.after, k.lines));
    }
}

TEST_F(WindowFiles, AWindowFileHoldsAtMostFortyRecords) {
    // A file of 45 records lies outside the format: the first 40 are held, and a rewrite
    // writes those.
    state.WriteFile("a.hrp", WindowFile(Numbered("R", 45)));
    // Any removal forces the rewrite. R2 to R40 move up and record 40 becomes empty; R41 must not
    // slide into it.
    RemoveIcon(zul, 1, 1);
    Icons expected = Numbered("R", 40);
    expected.erase(expected.begin());
    EXPECT_EQ(state.ReadFile("a.hrp"), WindowFile(expected, 40));
}

TEST_F(WindowFiles, MoveIconGoesToTheFirstFreeRecordOfTheWindowUnderThePointer) {
    const IconRecord a1{"A1", "a1.txt"}, a2{"A2", "a2.exe"}, a3{"A3", "a3.bas"};
    const IconRecord b1{"B1", "b1.exe"}, b3{"B3", "b3.exe"}, none;
    struct Case {
        std::string name;
        int x, y, n;
        MoveResult result;
        Icons a_after, b_after;
    };
    // The points pick the target: x = 200 lies in B alone, x = 120 in both A and B, where B wins
    // with depth 1, and x = 50 in A alone. (310, 170) is outside all three windows, and (30, 170)
    // is inside C. B's gap at record 2 shows that the first free record is filled, not the one
    // after the last icon.
    const Case cases[] = {
        {"into the front window", 200, 50, 2, MoveResult::Moved, {a1, a3}, {b1, a2, b3}},
        {"where both overlap", 120, 50, 1, MoveResult::Moved, {a2, a3}, {b1, a1, b3}},
        {"within the same window", 50, 50, 1, MoveResult::Moved, {a2, a3, a1}, {b1, none, b3}},
        {"onto the desktop", 310, 170, 2, MoveResult::NoTarget, {a1, a2, a3}, {b1, none, b3}},
        {"onto a window without a window file",
         30,
         170,
         2,
         MoveResult::NoTarget,
         {a1, a2, a3},
         {b1, none, b3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written anew for each case, because a successful move changes them.
        state.WriteFile("a.hrp", WindowFile({a1, a2, a3}));
        state.WriteFile("b.hrp", WindowFile({b1, none, b3}));
        PointerAt(c.x, c.y);
        EXPECT_EQ(MoveIcon(zul, 1, c.n), c.result);
        EXPECT_EQ(state.ReadFile("a.hrp"), WindowFile(c.a_after));
        EXPECT_EQ(state.ReadFile("b.hrp"), WindowFile(c.b_after));
        EXPECT_TRUE(test::WindowTableHolds(zul.windows));
    }
}

TEST_F(WindowFiles, AFullTargetRefusesTheMoveAndKeepsBothFiles) {
    const std::string a = WindowFile(Numbered("A", 3));
    const std::string b = WindowFile(Numbered("B", 40));
    state.WriteFile("a.hrp", a);
    state.WriteFile("b.hrp", b);
    PointerAt(200, 50);
    EXPECT_EQ(MoveIcon(zul, 1, 2), MoveResult::TargetFull);
    EXPECT_EQ(state.ReadFile("a.hrp"), a);
    EXPECT_EQ(state.ReadFile("b.hrp"), b);

    // A full window can still move an icon within itself.
    PointerAt(250, 50);
    // Source and target are both window 2. The record that the icon itself gives up is the free
    // one, so 40 of 40 is no refusal here, and B1 ends up behind B40.
    EXPECT_EQ(MoveIcon(zul, 2, 1), MoveResult::Moved);
    Icons expected = Numbered("B", 40);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(Records("b.hrp"), expected);
}

TEST_F(WindowFiles, AMoveLeavesNoCopyAndLosesNoOtherIcon) {
    // The moved file name loses its blanks; a record with a label and no file is an icon too.
    state.WriteFile(
        "a.hrp",
        WindowFile({{"Spiel", "  spiel.exe "}, {"Nur Name", ""}, {"", ""}, {"Text", "t.txt"}}));
    state.WriteFile("b.hrp", WindowFile({}));
    PointerAt(200, 50);
    EXPECT_EQ(MoveIcon(zul, 1, 1), MoveResult::Moved);
    // Text comes up from record 4 to record 2: the emptied record 1 and the older gap at record 3
    // are both closed. RemoveIcon, by contrast, closes one gap per call.
    EXPECT_EQ(Records("a.hrp"), (Icons{{"Nur Name", ""}, {"Text", "t.txt"}}));
    EXPECT_EQ(Records("b.hrp"), (Icons{{"Spiel", "spiel.exe"}}));
}

TEST_F(WindowFiles, AMoveOfARecordPastTheEndOfTheFileIsError62) {
    // Written by hand because WindowFile would pad to 40 records, and record 3 would then exist as
    // an empty one instead of lying past the end.
    state.WriteFile("a.hrp", "\"A1\",\"a1.txt\"\r\n");
    state.WriteFile("b.hrp", WindowFile({}));
    PointerAt(200, 50);
    EXPECT_EQ(test::ErrorOf([&] { MoveIcon(zul, 1, 3); }), ErrorCode::InputPastEnd);
    // The error has to come before anything is written to the target.
    EXPECT_EQ(state.ReadFile("b.hrp"), WindowFile({}));
}

TEST_F(WindowFiles, DeleteWindowFileDropsEveryEntryOfTheWindow) {
    state.WriteFile("zul.dat", "\"A\",\"a.hrp\"\r\n\"B\",\"b.hrp\"\r\n\"A\",\"a2.hrp\"\r\n"
                               "\"C\",\"c.hrp\"\r\n");
    // SetUp loaded the table from the earlier zul.dat, so the new rows count only after another
    // load.
    LoadWindowFiles(zul);
    // The second entry of A names a2.hrp, which is not created: the deletion must succeed with
    // just the file of the entry given, and still drop both rows.
    state.WriteFile("a.hrp", WindowFile({}));
    state.WriteFile("b.hrp", WindowFile({}));
    state.WriteFile("c.hrp", WindowFile({}));
    DeleteWindowFile(zul, 1);
    EXPECT_FALSE(state.pc.folder.Exists("c/a.hrp"));
    const std::string table = state.ReadFile("zul.dat");
    // The table is written at its full length: two remaining entries, moved up to 1 and 2, and 18
    // empty ones.
    EXPECT_EQ(LineCount(table), 20u);
    EXPECT_TRUE(table.starts_with("\"B\",\"b.hrp\"\r\n\"C\",\"c.hrp\"\r\n\"\",\"\"\r\n"));
    EXPECT_EQ(zul.window_files.Entry(1).WindowName, "B");
    EXPECT_EQ(zul.window_files.Entry(2).WindowName, "C");
    // Entries count from 1, so 0 means that no entry was found.
    EXPECT_EQ(FindWindowFile(zul.window_files, "A"), 0);

    // A window file that is gone already: the error of the missing file, zul.dat unchanged.
    std::filesystem::remove(state.pc.folder / "c/c.hrp");
    // The number is that of a table entry, not of a window slot. Entry 2 is C after the first
    // deletion, whereas SetUp put B in slot 2, and b.hrp still exists, so it would give no such
    // error.
    EXPECT_EQ(test::ErrorOf([&] { DeleteWindowFile(zul, 2); }), ErrorCode::FileNotFound);
    EXPECT_EQ(state.ReadFile("zul.dat"), table);
}

TEST(WindowFileTable, IsReadUntilTheEndAndHoldsTwentyEntries) {
    struct Case {
        std::string bytes;
        std::string first, twentieth;
    };
    std::string many;
    // Five rows more than the table holds: W20 must land in the last entry, and W21 to W25 must
    // neither overwrite it nor cause an error.
    for (int k = 1; k <= 25; ++k) {
        many += "\"W" + std::to_string(k) + "\",\"w" + std::to_string(k) + ".hrp\"\r\n";
    }
    const Case cases[] = {
        {"", "", ""}, {"\"Spiele\",\"Spiele.hrp\"\r\n", "Spiele", ""}, {many, "W1", "W20"}};
    for (const Case& c : cases) {
        // Shortens the trace for the long table; substr at position 0 is also valid for the empty
        // one.
        SCOPED_TRACE(c.bytes.substr(0, 30));
        WriteFormReader reader(c.bytes);
        const WindowFileTable table = ReadWindowFileTable(reader);
        // An entry with no row behind it reads as an empty name, as the empty input shows for both
        // ends of the table.
        EXPECT_EQ(table.Entry(1).WindowName, c.first);
        EXPECT_EQ(table.Entry(20).WindowName, c.twentieth);
    }
}

} // namespace
} // namespace korvex
