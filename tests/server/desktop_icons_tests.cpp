// The icons of a window: their type by file name, the grid, the labels laid across the icons,
// and the drawing from the window file.
#include "server/desktop/icons.h"
#include "server/windows/window_files.h"
#include "tests/server/zul_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::PixelsOf;
using test::TextPixels;

// Everything behind the first dot has to match a known ending as a whole. For a.b.txt that is
// "b.txt" and for "x.exe -a" it is "exe -a", so both fall back to Dos, as do a name without a dot
// and an empty one.
TEST(Icons, TheTypeComesFromWhatFollowsTheFirstDot) {
    struct Case {
        std::string file;
        IconType type;
    };
    const Case cases[] = {
        {"GAME.EXE", IconType::Program}, {"x.bas", IconType::Basic},
        {"readme.txt", IconType::Text},  {"readme", IconType::Dos},
        {"readme.", IconType::Dos},      {"a.b.txt", IconType::Dos},
        {"muno.zul", IconType::Dos},     {"c:\\games\\x.exe", IconType::Program},
        {"x.exe -a", IconType::Dos},     {"", IconType::Dos},
    };
    for (const Case& c : cases) {
        // The name is lower-cased before the call, so these cases say nothing about how IconTypeOf
        // itself treats capitals.
        EXPECT_EQ(IconTypeOf(LowerCase(c.file)), c.type) << c.file;
    }
}

// Lines break after eight characters without regard to words, and a space at the break stays on
// its line. Text past the 24th character is dropped: of 30 x only 24 appear. The offsets keep the
// block centred, with 5 pixels from line to line: 7 for one line, 5 and 10 for two, 2, 7 and 12
// for three.
TEST(Icons, LabelsTakeUpToThreeLinesOfEightCharacters) {
    struct Case {
        std::string label;
        std::vector<std::string> lines;
        std::vector<int> dy;
    };
    const Case cases[] = {
        {"Liesmich", {"Liesmich"}, {7}},
        {"Liesmich2", {"Liesmich", "2"}, {5, 10}},
        {"Basicprogramm ab", {"Basicpro", "gramm ab"}, {5, 10}},
        {"Zwanzig Zeichen lang", {"Zwanzig ", "Zeichen ", "lang"}, {2, 7, 12}},
        {std::string(30, 'x'), {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}, {2, 7, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<LabelLine> lines = LabelLines(c.label);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]);
            EXPECT_EQ(lines[i].dy, c.dy[i]);
        }
    }
}

// Columns count from 1 and rows from 0, filled row by row. A cell is 40 wide and 30 high, the
// first icon stands 15 right of and 20 below the window's corner, and the label starts 10 left of
// the icon. Record 4 is in column 2, row 1: x = 20 + 15 + 40 = 75, y = 30 + 20 + 30 = 80, label at
// 65.
TEST(Icons, EveryRecordTakesACellOfTheGrid) {
    // 100 wide and 80 high: two columns, two rows.
    const WindowSlot window{20, 30, 120, 110, 1, "W"};
    EXPECT_EQ(IconGridOf(window).cols, 2);
    EXPECT_EQ(IconGridOf(window).rows, 2);
    // One record more than the four cells is asked for; the fifth finds the grid full and is not
    // placed.
    EXPECT_EQ(RecordsForGrid(IconGridOf(window)), 5);
    // The empty second record uses up column 2 of row 0 without being placed, so "C" starts the
    // next row instead of moving up.
    const std::vector<IconRecord> records = {
        {"A", "a.txt"}, {"", ""}, {"C", "c.exe"}, {"D", "d"}, {"E", "e"}};
    const std::vector<PlacedIcon> placed = LayOutIcons(window, records);
    ASSERT_EQ(placed.size(), 3u);
    struct Expected {
        int record, column, row, x, y, label_x;
    };
    const Expected expected[] = {
        {1, 1, 0, 35, 50, 25}, {3, 1, 1, 35, 80, 25}, {4, 2, 1, 75, 80, 65}};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const PlacedIcon& p = placed[i];
        const Expected& e = expected[i];
        EXPECT_EQ(std::tie(p.record, p.column, p.row, p.x, p.y, p.label_x),
                  std::tie(e.record, e.column, e.row, e.x, e.y, e.label_x));
    }
    EXPECT_EQ(placed[1].type, IconType::Program);
    // Too small for one cell: nothing.
    EXPECT_TRUE(LayOutIcons({0, 0, 47, 45, 1, "W"}, records).empty());
    // The extra record is not added to a grid without cells, so nothing would be read for such a
    // window.
    EXPECT_EQ(RecordsForGrid(IconGridOf({0, 0, 47, 45, 1, "W"})), 0);
}

class WindowIcons : public ::testing::Test {
protected:
    test::ZulState state;
    // The reference is bound to a member of state, so state has to be declared before it.
    Zul& zul = state.zul;

    // One window at (0,0)-(x2,y2) named "W", whose window file w.hrp holds the bytes given.
    void Window(int x2, int y2, const std::string& file_bytes) {
        zul.windows.slots[0] = {0, 0, static_cast<int16_t>(x2), static_cast<int16_t>(y2), 1, "W"};
        zul.windows.OpenWindowCount = 1;
        // Entry counts from 1 while the slots array counts from 0: slots[0] is the window that
        // Slot(1) and DrawWindowIcons(zul, 1) mean.
        zul.window_files.Entry(1) = {"W", "w.hrp"};
        state.WriteFile("w.hrp", file_bytes);
        // Colour 9 differs from the colours the icon tests look for, so what they find was drawn
        // after this point.
        state.Clear(9);
    }
};

TEST_F(WindowIcons, FourDrawersByTheTypeOfTheFile) {
    Window(319, 180,
           FormatIconRecords({{"", "a.txt"},
                              {"", ""},
                              {"Programm", "spiel.exe"},
                              {"T", "a.txt"},
                              {"B", "b.bas"},
                              {"D", "d"}}));
    // Record n has its icon at x = 15 + 40 * (n - 1) in this window, which gives 95 for record 3
    // and 215 for record 6.
    DrawWindowIcons(zul, 1);
    // Record 3 in column 3 at (95, 20): a black box with a grey strip and a black slot.
    EXPECT_EQ(state.Pixel(95, 20), 0);
    EXPECT_EQ(state.Pixel(115, 40), 0);
    EXPECT_EQ(state.Pixel(98, 20), 7);
    EXPECT_EQ(state.Pixel(112, 25), 7);
    EXPECT_EQ(state.Pixel(109, 21), 0);
    // Records 4 to 6: cards filled with 3, 2 and 1, their corners in the body colour.
    struct Card {
        int x, fill;
    };
    for (const Card& card : {Card{135, 3}, Card{175, 2}, Card{215, 1}}) {
        SCOPED_TRACE(card.x);
        EXPECT_EQ(state.Pixel(card.x + 19, 36), card.fill);
        EXPECT_EQ(state.Pixel(card.x, 22), 14);
        EXPECT_EQ(state.Pixel(card.x + 20, 37), 14);
        EXPECT_EQ(state.Pixel(card.x + 10, 20), 9); // above the card
    }
    // Records 1 and 2 have no label: their cells stay empty.
    EXPECT_TRUE(PixelsOf(state.Snapshot(), {0, 15, 89, 50}, 3).empty());
}

TEST_F(WindowIcons, TheLabelIsDrawnAcrossTheIcon) {
    Window(60, 60, FormatIconRecords({{"Liesmich", "liesmich.txt"}}));
    // A one-line label has the offset 7, so it lands at y = 20 + 7 = 27, the same height as the
    // letters on the card.
    DrawWindowIcons(zul, 1);
    // The card at (15, 20), "TXT" at (16, 27) in 8, the label from x = 5 at y = 27 in 12.
    const Rect cell{0, 15, 60, 50};
    const test::Video video = state.Snapshot();
    EXPECT_EQ(PixelsOf(video, cell, 12), TextPixels("Liesmich", 5, 27, 12, cell));
    auto letters = TextPixels("TXT", 16, 27, 8, cell);
    // The label is drawn last and hides part of "TXT". The letters' pixels that now show colour 12
    // are taken out of the expectation, and the rest must still be visible in 8.
    std::erase_if(letters, [&](auto p) { return video[p.second * kScreenWidth + p.first] == 12; });
    EXPECT_EQ(PixelsOf(video, cell, 8), letters);
}

TEST_F(WindowIcons, ThreeLineLabelsSpanTheCard) {
    Window(60, 60, FormatIconRecords({{"Zwanzig Zeichen lang", "x.exe"}}));
    DrawWindowIcons(zul, 1);
    const Rect cell{0, 15, 60, 50};
    auto expected = TextPixels("Zwanzig ", 5, 22, 12, cell);
    for (auto [text, y] : {std::pair{"Zeichen ", 27}, {"lang", 32}}) {
        for (auto p : TextPixels(text, 5, y, 12, cell)) {
            expected.push_back(p);
        }
    }
    // PixelsOf lists its pixels by row, then by column, each once. The three texts were appended
    // one after the other, so they are sorted the same way, which also brings duplicates together
    // for std::unique.
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(PixelsOf(state.Snapshot(), cell, 12), expected);
}

TEST_F(WindowIcons, OnlyTheRecordsTheGridNeedsAreRead) {
    // One cell: the second record finds the grid full, the broken third is never read.
    Window(60, 60, "\"A\",\"a.exe\"\r\n\"B\",\"b.exe\"\r\n\"C\"");
    EXPECT_EQ(test::ErrorOf([&] { DrawWindowIcons(zul, 1); }), ErrorCode::None);
    // At 100 wide there are two columns in one row, so 2 + 1 = 3 records are read. The third has
    // no file name, and the read runs into the end of the file.
    Window(100, 60, "\"A\",\"a.exe\"\r\n\"B\",\"b.exe\"\r\n\"C\"");
    EXPECT_EQ(test::ErrorOf([&] { DrawWindowIcons(zul, 1); }), ErrorCode::InputPastEnd);
}

TEST_F(WindowIcons, AnEmptyWindowFileIsError62AndAWindowWithoutOneShowsNothing) {
    Window(100, 100, "");
    EXPECT_EQ(test::ErrorOf([&] { DrawWindowIcons(zul, 1); }), ErrorCode::InputPastEnd);

    // The window file is valid here, so the unchanged screen is due to the window alone: first a
    // title without an entry in the file table, then slot 0, then an open-window count of 0.
    Window(100, 100, FormatIconRecords({{"A", "a.exe"}}));
    const test::Video before = state.Snapshot();
    zul.windows.Slot(1).Title = "Ohne Datei";
    DrawWindowIcons(zul, 1);
    DrawWindowIcons(zul, 0);
    zul.windows.Slot(1).Title = "W";
    zul.windows.OpenWindowCount = 0;
    DrawWindowIcons(zul, 1);
    EXPECT_TRUE(state.Snapshot() == before);
}

} // namespace
} // namespace korvex
