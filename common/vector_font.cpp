/*
 * Draws text from a constant table of glyphs, each made of line segments and single points placed
 * relative to a moving pen. At compile time the table yields a byte-to-glyph index and one
 * bounding box for all glyphs, and assertions pin both. At run time a single loop looks up each
 * byte, draws its glyph through Screen and advances the pen; both DrawText versions share it.
 * Measuring sums the same advances without drawing. Only ServerFont keeps state between calls: a
 * limit that the next call uses up and an end position that it overwrites.
 */
#include "common/vector_font.h"

#include "common/screen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <initializer_list>

namespace korvex {

namespace {

struct Offset {
    int8_t dx, dy;
};

// Both ends are offsets from the pen, with y growing downward. They are signed because a stroke
// may start above the pen, as the one in `$` does at row -1. The ends may come in either order,
// since Screen::Line sets the same pixels both ways.
struct Stroke {
    int8_t x1, y1, x2, y2;
};

// The table reaches both maximums: `Q` has five strokes, and `a`, `8` and `~` have four points. A
// richer glyph needs a larger constant here.
inline constexpr size_t kMaxStrokes = 5;
inline constexpr size_t kMaxPoints = 4;

// One entry of the glyph table: the code page 437 bytes it serves, its advance, its line
// segments and its single points, all as offsets from the pen point.
struct Glyph {
    std::string_view codes;
    // Pixels the pen moves right after the glyph. Column 0 stays blank in every glyph, so that
    // column separates neighbours: `I` has its ink in column 1 and advances 2.
    int advance;
    std::array<Stroke, kMaxStrokes> strokes{};
    // Marks how many slots are real. The unused ones are all zero and would show as a dot at the
    // pen point if a loop ran over the whole array.
    size_t stroke_count = 0;
    std::array<Offset, kMaxPoints> points{};
    size_t point_count = 0;

    constexpr Glyph(std::string_view served, int width, std::initializer_list<Stroke> lines,
                    std::initializer_list<Offset> dots)
        : codes(served), advance(width) {
        // The checked at() matters here: in a constant table an entry with too many strokes or
        // points throws during constant evaluation, which stops the build instead of writing past
        // the array.
        for (const Stroke& line : lines) {
            strokes.at(stroke_count++) = line;
        }
        for (const Offset& dot : dots) {
            points.at(point_count++) = dot;
        }
    }
};

// The glyphs in the order the renderer tests them; the first entry that serves a byte wins.
constexpr std::array kGlyphs{
    Glyph{"I", 2, {{1, 0, 1, 4}}, {}},
    Glyph{"i", 3, {{2, 3, 2, 4}}, {{2, 1}}},
    Glyph{"A", 5, {{1, 1, 1, 4}, {4, 1, 4, 4}, {2, 0, 3, 0}, {2, 2, 3, 2}}, {}},
    Glyph{"a", 5, {{4, 1, 4, 4}, {1, 2, 1, 3}}, {{3, 2}, {3, 4}, {2, 1}, {2, 4}}},
    Glyph{" ", 3, {}, {}},
    Glyph{"L", 4, {{1, 0, 1, 4}, {2, 4, 3, 4}}, {}},
    Glyph{"l", 3, {{1, 0, 1, 4}}, {{2, 4}}},
    Glyph{"K", 5, {{1, 0, 1, 4}, {2, 2, 4, 0}, {3, 3, 4, 4}}, {}},
    Glyph{"k", 5, {{1, 0, 1, 4}, {2, 2, 3, 0}, {3, 2, 4, 4}}, {}},
    Glyph{"e", 5, {{1, 4, 3, 4}, {1, 3, 1, 1}, {2, 1, 4, 1}, {2, 2, 4, 2}}, {}},
    Glyph{"E", 5, {{1, 0, 1, 4}, {1, 0, 4, 0}, {1, 4, 4, 4}, {1, 2, 3, 2}}, {}},
    Glyph{"R", 5, {{1, 0, 1, 4}, {2, 2, 4, 0}, {2, 0, 3, 0}, {3, 3, 4, 4}}, {}},
    Glyph{"r", 4, {{1, 1, 1, 4}, {2, 2, 3, 1}}, {}},
    Glyph{"S", 5, {{2, 0, 4, 0}, {2, 2, 3, 2}, {1, 4, 3, 4}}, {{1, 1}, {4, 3}}},
    Glyph{"s", 4, {{2, 1, 1, 2}, {2, 3, 1, 4}}, {}},
    Glyph{"B", 4, {{1, 0, 1, 4}, {1, 0, 2, 0}, {1, 4, 2, 4}, {1, 2, 2, 2}}, {{3, 1}, {3, 3}}},
    Glyph{"b", 4, {{1, 0, 1, 4}}, {{2, 4}, {2, 2}, {3, 3}}},
    Glyph{"C", 4, {{1, 1, 1, 3}, {2, 0, 3, 0}, {2, 4, 3, 4}}, {}},
    Glyph{"c", 4, {{1, 3, 1, 2}, {2, 1, 3, 1}, {2, 4, 3, 4}}, {}},
    Glyph{"D", 5, {{1, 0, 1, 4}, {2, 0, 3, 0}, {2, 4, 3, 4}, {4, 1, 4, 3}}, {}},
    Glyph{"d", 5, {{4, 0, 4, 4}, {2, 4, 3, 4}, {2, 2, 3, 2}}, {{1, 3}}},
    Glyph{"F", 5, {{1, 0, 1, 4}, {2, 0, 4, 0}, {1, 2, 3, 2}}, {}},
    Glyph{"f", 5, {{2, 1, 2, 4}, {3, 2, 1, 2}}, {{3, 0}}},
    Glyph{"G", 5, {{1, 1, 1, 3}, {2, 0, 3, 0}, {2, 4, 3, 4}, {4, 2, 4, 3}}, {{3, 2}}},
    Glyph{"g", 5, {{3, 2, 3, 4}, {2, 5, 1, 5}}, {{1, 2}, {2, 1}, {2, 3}}},
    Glyph{"J", 4, {{3, 0, 3, 3}, {2, 4, 1, 4}}, {{1, 3}}},
    Glyph{"j", 4, {{2, 3, 2, 5}}, {{2, 1}, {1, 6}}},
    Glyph{"M", 6, {{1, 0, 1, 4}, {2, 1, 3, 2}, {4, 1, 5, 0}, {5, 1, 5, 4}}, {}},
    Glyph{"m", 6, {{1, 1, 1, 4}, {3, 2, 3, 4}, {5, 2, 5, 4}}, {{2, 1}, {4, 1}}},
    Glyph{"H", 5, {{1, 0, 1, 4}, {4, 0, 4, 4}, {2, 2, 3, 2}}, {}},
    Glyph{"h", 4, {{1, 0, 1, 4}, {3, 3, 3, 4}}, {{2, 2}}},
    Glyph{"N", 5, {{1, 0, 1, 4}, {4, 0, 4, 4}, {2, 1, 3, 3}}, {}},
    Glyph{"n", 4, {{1, 1, 1, 4}, {3, 2, 3, 4}}, {{2, 1}}},
    Glyph{"O", 5, {{1, 1, 1, 3}, {2, 0, 3, 0}, {2, 4, 3, 4}, {4, 1, 4, 3}}, {}},
    Glyph{"o", 5, {{1, 2, 1, 3}, {2, 1, 3, 1}, {4, 2, 4, 3}, {2, 4, 3, 4}}, {}},
    Glyph{"P", 4, {{1, 0, 1, 4}, {2, 2, 3, 0}, {2, 0, 3, 0}}, {}},
    Glyph{"p", 4, {{1, 1, 1, 5}}, {{2, 1}, {3, 2}, {2, 3}}},
    Glyph{"Q", 6, {{1, 1, 1, 3}, {2, 0, 3, 0}, {2, 4, 3, 4}, {4, 1, 4, 3}, {3, 2, 5, 4}}, {}},
    Glyph{"q", 5, {{3, 1, 3, 5}}, {{2, 1}, {1, 2}, {2, 3}}},
    Glyph{"T", 6, {{3, 1, 3, 4}, {1, 0, 5, 0}}, {}},
    Glyph{"t", 4, {{2, 0, 2, 4}, {1, 1, 3, 1}}, {}},
    Glyph{"U", 5, {{1, 0, 1, 3}, {4, 0, 4, 3}, {2, 4, 3, 4}}, {}},
    Glyph{"u", 5, {{1, 1, 1, 3}, {4, 1, 4, 3}, {2, 4, 3, 4}}, {}},
    Glyph{"V", 6, {{1, 0, 3, 4}, {3, 4, 5, 0}}, {}},
    Glyph{"v", 4, {{1, 1, 1, 3}, {3, 1, 3, 3}}, {{2, 4}}},
    Glyph{"W", 9, {{1, 0, 3, 4}, {3, 4, 4, 0}, {4, 0, 6, 4}, {6, 4, 8, 0}}, {}},
    Glyph{"w", 7, {{1, 2, 1, 3}, {3, 2, 3, 3}, {5, 2, 5, 3}}, {{2, 4}, {4, 4}}},
    Glyph{"X", 6, {{1, 0, 5, 4}, {5, 0, 1, 4}}, {}},
    Glyph{"x", 5, {{1, 1, 4, 4}, {4, 1, 1, 4}}, {}},
    Glyph{"Y", 6, {{1, 0, 3, 2}, {4, 1, 5, 0}, {3, 3, 3, 4}}, {}},
    Glyph{"y", 5, {{1, 2, 2, 3}, {4, 2, 1, 5}}, {}},
    Glyph{"Z", 4, {{1, 0, 3, 0}, {1, 4, 3, 4}, {3, 1, 1, 3}}, {}},
    Glyph{"z", 4, {{1, 1, 3, 1}, {1, 4, 3, 4}, {3, 2, 1, 3}}, {}},
    Glyph{".", 2, {}, {{1, 4}}},
    Glyph{",", 2, {{1, 4, 1, 5}}, {}},
    Glyph{"?", 4, {{1, 0, 2, 1}, {1, 2, 3, 3}}, {{1, 5}}},
    Glyph{"!", 2, {{1, 0, 1, 2}}, {{1, 4}}},
    Glyph{"%", 8, {{2, 4, 6, 0}}, {{2, 0}, {6, 4}}},
    Glyph{"(", 4, {{1, 1, 1, 3}}, {{2, 0}, {2, 4}}},
    Glyph{")", 4, {{2, 1, 2, 3}}, {{1, 0}, {1, 4}}},
    Glyph{":", 3, {}, {{2, 1}, {2, 3}}},
    Glyph{"\\", 6, {{1, 0, 5, 4}}, {}},
    Glyph{"/", 6, {{5, 0, 1, 4}}, {}},
    Glyph{"-", 4, {{1, 2, 3, 2}}, {}},
    Glyph{"_", 4, {{1, 4, 3, 4}}, {}},
    Glyph{"\x81\x9a", 5, {{1, 2, 1, 3}, {4, 2, 4, 3}, {2, 4, 3, 4}}, {{1, 0}, {4, 0}}}, // ü Ü
    Glyph{"\x94\x99",
          5,
          {{1, 2, 1, 3}, {2, 1, 3, 1}, {4, 2, 4, 3}, {2, 4, 3, 4}},
          {{1, 0}, {4, 0}}}, // ö Ö
    Glyph{"\x84\x8e",
          5,
          {{1, 2, 1, 4}, {4, 2, 4, 4}, {2, 1, 3, 1}, {2, 3, 3, 3}},
          {{1, 0}, {4, 0}}}, // ä Ä
    Glyph{"@", 6, {{2, 4, 5, 4}, {1, 1, 1, 3}, {2, 0, 4, 0}, {5, 1, 5, 2}}, {{4, 2}}},
    Glyph{"+", 4, {{2, 1, 2, 3}, {1, 2, 3, 2}}, {}},
    Glyph{"*", 8, {{1, 2, 5, 2}, {1, 0, 5, 4}, {5, 0, 1, 4}}, {}},
    Glyph{">", 4, {{1, 0, 3, 2}, {1, 4, 3, 2}}, {}},
    Glyph{"<", 4, {{3, 0, 1, 2}, {3, 4, 1, 2}}, {}},
    Glyph{"[", 4, {{1, 0, 1, 4}}, {{2, 0}, {2, 4}}},
    Glyph{"]", 4, {{2, 0, 2, 4}}, {{1, 0}, {1, 4}}},
    Glyph{"=", 4, {{1, 1, 3, 1}, {1, 3, 3, 3}}, {}},
    Glyph{"#", 6, {{1, 1, 5, 1}, {1, 3, 5, 3}, {2, 0, 2, 4}, {4, 0, 4, 4}}, {}},
    Glyph{"~", 5, {}, {{1, 1}, {2, 0}, {3, 1}, {4, 0}}},
    Glyph{"'", 3, {{1, 0, 1, 1}}, {}},
    Glyph{"$", 6, {{2, 0, 5, 0}, {2, 2, 4, 2}, {1, 4, 4, 4}, {3, -1, 3, 5}}, {{1, 1}, {5, 3}}},
    Glyph{"\xe1", 6, {{1, 1, 1, 5}, {2, 0, 3, 0}}, {{4, 1}, {3, 2}, {4, 3}, {3, 4}}}, // ß
    Glyph{"1", 4, {{1, 2, 3, 0}, {3, 1, 3, 4}}, {}},
    Glyph{"2", 5, {{2, 0, 3, 0}, {4, 1, 1, 4}, {2, 4, 4, 4}}, {{1, 1}}},
    Glyph{"3", 4, {{1, 0, 2, 0}, {1, 2, 2, 2}, {1, 4, 2, 4}}, {{3, 1}, {3, 3}}},
    Glyph{"4", 6, {{3, 0, 1, 2}, {2, 2, 5, 2}, {4, 1, 4, 4}}, {}},
    Glyph{"5", 4, {{1, 0, 3, 0}, {1, 2, 2, 2}, {2, 4, 1, 4}}, {{1, 1}, {3, 3}}},
    Glyph{"6", 4, {{2, 0, 3, 0}, {1, 2, 2, 2}, {2, 4, 1, 3}}, {{1, 1}, {3, 3}}},
    Glyph{"7", 5, {{1, 0, 4, 0}, {4, 1, 1, 4}}, {}},
    Glyph{"8", 5, {{2, 0, 3, 0}, {2, 2, 3, 2}, {2, 4, 3, 4}}, {{1, 1}, {4, 1}, {1, 3}, {4, 3}}},
    Glyph{"9", 5, {{2, 0, 3, 0}, {2, 2, 4, 2}, {1, 4, 3, 4}}, {{1, 1}, {4, 1}, {4, 3}}},
    Glyph{"0", 4, {{1, 1, 1, 3}, {3, 1, 3, 3}}, {{2, 0}, {2, 4}}},
};

// Where a glyph's pixels can lie relative to its pen point (the stroke of `$` reaches one row
// above the pen, the hook of `j` six rows below it). Used to skip glyphs wholly off the screen.
struct CellBounds {
    int left, top, right, bottom;
};

// Finds the smallest box that holds every glyph's pixels. The ends of a stroke are enough, because
// a line stays within the rectangle its ends span. The inverted start values let the first offset
// replace all four sides, and the space, having no ink, adds nothing.
constexpr CellBounds Bounds() {
    CellBounds b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const auto take = [&b](int dx, int dy) {
        b = {std::min(b.left, dx), std::min(b.top, dy), std::max(b.right, dx),
             std::max(b.bottom, dy)};
    };
    for (const Glyph& glyph : kGlyphs) {
        for (size_t i = 0; i < glyph.stroke_count; ++i) {
            take(glyph.strokes[i].x1, glyph.strokes[i].y1);
            take(glyph.strokes[i].x2, glyph.strokes[i].y2);
        }
        for (size_t i = 0; i < glyph.point_count; ++i) {
            take(glyph.points[i].dx, glyph.points[i].dy);
        }
    }
    return b;
}

inline constexpr CellBounds kCell = Bounds();
// Pins the extremes, so a table edit that moves one of them fails to build until this line is
// changed too. The right edge of 8 comes from the last stroke of `W`.
static_assert(kCell.left == 1 && kCell.top == -1 && kCell.right == 8 && kCell.bottom == 6);

// For every byte the index of the first glyph that serves it, or -1.
constexpr std::array<int8_t, 256> GlyphIndex() {
    std::array<int8_t, 256> index{};
    index.fill(-1);
    // Runs from the last entry to the first, so that an earlier entry overwrites a later one
    // serving the same byte. The decrement sits in the condition because an unsigned counter never
    // drops below zero.
    for (size_t g = kGlyphs.size(); g-- > 0;) {
        for (const char code : kGlyphs[g].codes) {
            // The cast to uint8_t is needed where char is signed: there `\xe1` is -31 and would
            // index outside the array, while the cast gives 225. The int8_t value can hold entry
            // numbers up to 127.
            index[static_cast<uint8_t>(code)] = static_cast<int8_t>(g);
        }
    }
    return index;
}

inline constexpr std::array<int8_t, 256> kGlyphIndex = GlyphIndex();

constexpr size_t ServedCount() {
    size_t served = 0;
    for (const int8_t g : kGlyphIndex) {
        served += g >= 0 ? 1 : 0;
    }
    return served;
}

// Of the 91 entries three serve two bytes each, which gives 94 only if no byte is listed twice. A
// new glyph for a byte already served would raise the first number but not the second.
static_assert(kGlyphs.size() == 91 && ServedCount() == 94);

// Returns null for a byte without a glyph. The space is not such a byte: it has an entry without
// ink, so it still moves the pen. The pointer refers to the constant table and stays valid for the
// whole run.
const Glyph* FindGlyph(char code) {
    const int8_t g = kGlyphIndex[static_cast<uint8_t>(code)];
    return g < 0 ? nullptr : &kGlyphs[static_cast<size_t>(g)];
}

void DrawGlyph(Screen& screen, const Glyph& glyph, int64_t pen_x, int pen_y, int colour) {
    // With the box above, only pens with x from -8 to 318 and y from -6 to 200 get past this test.
    // It looks at the whole screen, not the viewport; clipping to the viewport is left to Screen.
    // The sums are done in 64 bits so that a pen near the limits of int cannot overflow them.
    if (pen_x + kCell.right < 0 || pen_x + kCell.left > kScreenRight ||
        int64_t(pen_y) + kCell.bottom < 0 || int64_t(pen_y) + kCell.top > kScreenBottom) {
        return;
    }
    // The glyph touches the screen, so its pen point is a small number.
    const int x = static_cast<int>(pen_x);
    for (size_t i = 0; i < glyph.stroke_count; ++i) {
        const Stroke& s = glyph.strokes[i];
        screen.Line(x + s.x1, pen_y + s.y1, x + s.x2, pen_y + s.y2, colour);
    }
    for (size_t i = 0; i < glyph.point_count; ++i) {
        screen.SetPoint(x + glyph.points[i].dx, pen_y + glyph.points[i].dy, colour);
    }
}

// The one renderer of both versions. A limit of 0 means none; the pen x after the last character
// processed comes back. The pen is kept wide so that no start position can overflow it.
int64_t RenderText(Screen& screen, std::string_view text, int x, int y, int colour, int limit) {
    int64_t pen_x = x;
    for (const char code : text) {
        if (const Glyph* glyph = FindGlyph(code)) {
            DrawGlyph(screen, *glyph, pen_x, y, colour);
            pen_x += glyph->advance;
        }
        // Tested after the character is drawn, so the first one always appears, even with a tiny
        // or negative limit. With x = 10, a limit of 30 and a row of `A` (advance 5), the pen goes
        // 15, 20, 25, 30; 25 + 13 is within 40, 30 + 13 is not, so four are drawn. Bytes without a
        // glyph run the test too.
        if (limit != 0 && pen_x + 13 > int64_t(x) + limit) {
            break;
        }
    }
    return pen_x;
}

} // namespace

void DrawText(Screen& screen, std::string_view text, int x, int y, int colour) {
    RenderText(screen, text, x, y, colour, 0);
}

// Gives the distance an unlimited drawing moves the pen: `Hi` is 5 + 3 = 8. The result is never
// negative, and empty text gives 0.
int TextWidth(std::string_view text) {
    int64_t width = 0;
    for (const char code : text) {
        if (const Glyph* glyph = FindGlyph(code)) {
            width += glyph->advance;
        }
    }
    // The sum is kept in 64 bits and capped, so an enormous text gives INT_MAX and not a wrapped
    // number.
    return static_cast<int>(std::min<int64_t>(width, INT_MAX));
}

void ServerFont::DrawText(Screen& screen, std::string_view text, int x, int y, int colour) {
    const int64_t end_x = RenderText(screen, text, x, y, colour, TextWidthLimit);
    // The server keeps the end position in a 16-bit integer; it wraps as that one would.
    TextEndX = static_cast<int16_t>(end_x);
    // Cleared only after the renderer has received it; otherwise the limit would never take
    // effect.
    TextWidthLimit = 0;
}

int ServerFont::MeasureText(std::string_view text) {
    const int width = TextWidth(text);
    // For `Hi` this stores 8 - 10 = -2. The return value keeps the full int width, while this
    // field wraps at 16 bits.
    TextEndX = static_cast<int16_t>(width - 10);
    TextWidthLimit = 0;
    return width;
}

} // namespace korvex
