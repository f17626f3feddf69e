#include "common/screen.h"
#include "common/vector_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvex {
namespace {

using Pixel = std::pair<int, int>;
using Video = std::array<uint8_t, kVideoBytes>;

class FontTest : public ::testing::Test {
protected:
    std::unique_ptr<Video> video = std::make_unique<Video>();
    Screen screen{*video};
    ServerFont font;

    std::set<Pixel> Lit() const {
        std::set<Pixel> lit;
        for (int i = 0; i < kVideoBytes; ++i) {
            if ((*video)[i] != 0) {
                lit.insert({i % kScreenWidth, i / kScreenWidth});
            }
        }
        return lit;
    }
    // The pixels of a text drawn alone with the applications' version.
    std::set<Pixel> Drawn(std::string_view text, int x, int y) {
        video->fill(0);
        DrawText(screen, text, x, y, 15);
        return Lit();
    }
    std::set<Pixel> ServerDrawn(std::string_view text, int x, int y, int16_t limit) {
        video->fill(0);
        font.TextWidthLimit = limit;
        font.DrawText(screen, text, x, y, 15);
        return Lit();
    }
};

std::set<Pixel> Shifted(const std::set<Pixel>& pixels, int64_t dx, int64_t dy) {
    std::set<Pixel> out;
    for (const auto& [x, y] : pixels) {
        const int64_t nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx <= kScreenRight && ny >= 0 && ny <= kScreenBottom) {
            out.insert({static_cast<int>(nx), static_cast<int>(ny)});
        }
    }
    return out;
}

TEST_F(FontTest, WidthsOfTheSystemsTexts) {
    const std::pair<const char*, int> cases[] = {
        {"Ohne Name", 42}, {"Sysinfo", 31},    {"OK", 10},     {"Shutdown", 39},
        {"Programme", 44}, {"Menu-Setup", 47}, {"A\x01&c", 9}, {"", 0},
    };
    for (const auto& [text, width] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextWidth(text), width);
        font.TextWidthLimit = 3;
        EXPECT_EQ(font.MeasureText(text), width);
        EXPECT_EQ(font.TextEndX, width - 10);
        EXPECT_EQ(font.TextWidthLimit, 0);
    }
    font.MeasureText("OK");
    EXPECT_EQ(font.TextEndX, 0);
}

// 91 glyphs serve 94 bytes; every other byte, the printable ones without a glyph among them, has
// no width and draws nothing.
TEST_F(FontTest, ExactlyTheTablesBytesHaveGlyphs) {
    int served = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string text(1, static_cast<char>(code));
        const int width = TextWidth(text);
        video->fill(0);
        DrawText(screen, text, 100, 100, 15);
        const bool blank = std::all_of(video->begin(), video->end(), [](uint8_t p) { return !p; });
        EXPECT_EQ(blank, width == 0 || code == ' ') << code;
        served += width > 0 ? 1 : 0;
    }
    EXPECT_EQ(served, 94);
    for (const char* text : {"\"", "&", ";", "^", "`", "{", "}", "|", "\xF8"}) {
        EXPECT_EQ(TextWidth(text), 0) << text;
    }
    EXPECT_EQ(TextWidth("W"), 9);
    EXPECT_EQ(TextWidth("I.,!"), 8);
}

struct ArtCase {
    const char* text;
    std::array<const char*, 8> rows; // pen rows -1 to 6, columns 0 to 8
};

// A few glyphs pinned pixel for pixel: the diagonal strokes, the stroke above the pen, the
// umlaut dots, the long stem of the sharp s, the fifth stroke of Q.
const ArtCase kArt[] = {
    {"W",
     {".........", ".#..#...#", "..#.##..#", "..#.##.#.", "...##.##.", "...#..#..", ".........",
      "........."}},
    {"$",
     {"...#.....", "..####...", ".#.#.....", "..###....", "...#.#...", ".####....", "...#.....",
      "........."}},
    {"\x84",
     {".........", ".#..#....", "..##.....", ".#..#....", ".####....", ".#..#....", ".........",
      "........."}},
    {"\xE1",
     {".........", "..##.....", ".#..#....", ".#.#.....", ".#..#....", ".#.#.....", ".#.......",
      "........."}},
    {"Q",
     {".........", "..##.....", ".#..#....", ".#.##....", ".#..#....", "..##.#...", ".........",
      "........."}},
    {"j",
     {".........", ".........", "..#......", ".........", "..#......", "..#......", "..#......",
      ".#......."}},
};

TEST_F(FontTest, GlyphsDrawTheirTablePixels) {
    for (const ArtCase& art : kArt) {
        SCOPED_TRACE(art.text);
        std::set<Pixel> expected;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (art.rows[row][column] == '#') {
                    expected.insert({50 + column, 20 + row - 1});
                }
            }
        }
        EXPECT_EQ(Drawn(art.text, 50, 20), expected);
    }
}

TEST_F(FontTest, SkippedCharactersDrawNothingAndDoNotAdvance) {
    const std::set<Pixel> with_ampersand = ServerDrawn("Ab&c", 100, 40, 0);
    EXPECT_EQ(font.TextEndX, 113);
    EXPECT_EQ(with_ampersand, Drawn("Abc", 100, 40));
}

TEST_F(FontTest, WidthLimitStopsAfterTheCharacterThatCrossesIt) {
    EXPECT_EQ(ServerDrawn("WWW", 0, 0, 20), Drawn("W", 0, 0));
    EXPECT_EQ(font.TextEndX, 9);
    EXPECT_EQ(font.TextWidthLimit, 0);

    // The limit served one call only.
    const std::set<Pixel> three = Drawn("WWW", 0, 0);
    EXPECT_EQ(ServerDrawn("WWW", 0, 0, 0), three);
    EXPECT_EQ(font.TextEndX, 27);
    EXPECT_EQ(three.size(), 3 * Drawn("W", 0, 0).size());

    // The first character is drawn even when it alone crosses the threshold.
    EXPECT_EQ(ServerDrawn("MM", 200, 50, 1), Drawn("M", 200, 50));
    EXPECT_EQ(font.TextEndX, 206);
    // The test follows every byte, also one without a glyph.
    EXPECT_TRUE(ServerDrawn("&W", 200, 50, 1).empty());
    EXPECT_EQ(font.TextEndX, 200);
    // A task-bar button 114 wide gives the limit 112: the twelfth W is the first after which the
    // pen passes x + 112 - 13.
    EXPECT_EQ(ServerDrawn("WWWWWWWWWWWWWWW", 52, 187, 112), Drawn("WWWWWWWWWWWW", 52, 187));
    EXPECT_EQ(font.TextEndX, 52 + 9 * 12);
}

TEST_F(FontTest, EmptyTextSetsTheEndToTheStartAndClearsTheLimit) {
    font.TextEndX = 99;
    EXPECT_TRUE(ServerDrawn("", 57, 30, 40).empty());
    EXPECT_EQ(font.TextEndX, 57);
    EXPECT_EQ(font.TextWidthLimit, 0);
}

TEST_F(FontTest, UmlautPairsShareAGlyphButCaseOtherwiseCounts) {
    EXPECT_EQ(Drawn("\x8E", 10, 10), Drawn("\x84", 10, 10)); // Ä ä
    EXPECT_EQ(Drawn("\x99", 10, 10), Drawn("\x94", 10, 10)); // Ö ö
    EXPECT_EQ(Drawn("\x9A", 10, 10), Drawn("\x81", 10, 10)); // Ü ü
    EXPECT_NE(Drawn("O", 10, 10), Drawn("o", 10, 10));
    EXPECT_EQ(TextWidth("O"), TextWidth("o"));
}

TEST_F(FontTest, StrokesBeyondTheTopAndBottomRowsAreClipped) {
    const std::set<Pixel> dollar_inside = Shifted(Drawn("$", 30, 10), 0, -10);
    const std::set<Pixel> dollar_top = Drawn("$", 30, 0);
    EXPECT_EQ(dollar_top, dollar_inside);
    EXPECT_EQ(dollar_top.size(), Drawn("$", 30, 10).size() - 1);
    EXPECT_TRUE(dollar_top.count({33, 0})); // the stroke still shows from row 0 on

    const std::set<Pixel> j_low = Drawn("j", 40, 193);
    EXPECT_TRUE(j_low.count({41, 199}));
    const std::set<Pixel> j_lower = Drawn("j", 40, 194);
    EXPECT_FALSE(j_lower.count({41, 199}));
    EXPECT_EQ(j_lower.size(), j_low.size() - 1);
}

// Off the screen, partly or wholly: exactly the on-screen part of the same text drawn inside,
// and the pen still moves by the full advances.
TEST_F(FontTest, TextsAtAnyPositionDrawOnlyTheirVisiblePixels) {
    const std::string text = "Korvex $j W\x84 9";
    const int width = TextWidth(text);
    const std::set<Pixel> inside = Drawn(text, 100, 100);
    const Pixel positions[] = {{-3, -2},       {-40, 60},     {290, 195},     {310, -5},
                               {-200, 100},    {0, -7},       {32000, 10},    {-32000, -32000},
                               {INT_MIN, 100}, {INT_MAX, 50}, {100, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& [x, y] : positions) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        const std::set<Pixel> expected = Shifted(inside, int64_t(x) - 100, int64_t(y) - 100);
        EXPECT_EQ(ServerDrawn(text, x, y, 0), expected);
        EXPECT_EQ(font.TextEndX, static_cast<int16_t>(int64_t(x) + width));
    }
}

TEST_F(FontTest, BothVersionsDrawTheSamePixels) {
    std::string all;
    for (int code = 1; code < 256; ++code) {
        all += static_cast<char>(code);
    }
    for (size_t start = 0; start < all.size(); start += 20) {
        const std::string part = all.substr(start, 20);
        EXPECT_EQ(ServerDrawn(part, 3, 90, 0), Drawn(part, 3, 90)) << start;
    }
}

} // namespace
} // namespace korvex
