/*
 * Draws on a 320 by 200 screen of one byte per pixel and compares the bytes with pixel sets worked
 * out separately. The fixture owns the video memory and a Screen that writes into it; the tests
 * draw through the Screen and read the result back from the memory itself. Memory starts at zero
 * and a pixel counts as lit when it is not zero, so most drawings use other colours and a test
 * clears the memory before it draws again. The tests cover lines, boxes, circles, the viewport,
 * painting, and saving and restoring blocks, with coordinates out to the ends of int.
 */
#include "common/screen.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace korvex {
namespace {

using Pixel = std::pair<int, int>;
using Video = std::array<uint8_t, kVideoBytes>;

// Video memory on the heap, so that a write past its end is caught by the address sanitizer.
class ScreenTest : public ::testing::Test {
protected:
    // Must stay declared before the screen, which is built from a reference to this memory.
    // make_unique sets every byte to zero, so each test starts on an empty picture.
    std::unique_ptr<Video> video = std::make_unique<Video>();
    Screen screen{*video};

    uint8_t At(int x, int y) const { return (*video)[y * kScreenWidth + x]; }
    // Collects coordinates and drops colours: a drawing in colour 0 does not show here, and tests
    // that care about the colour read it with At or Point.
    std::set<Pixel> Lit() const {
        std::set<Pixel> lit;
        for (int i = 0; i < kVideoBytes; ++i) {
            if ((*video)[i] != 0) {
                lit.insert({i % kScreenWidth, i / kScreenWidth});
            }
        }
        return lit;
    }
    // The same seed always gives the same picture. A pixel keeps the low byte of its number, so
    // some pixels are 0 and do not count as lit.
    void Noise(unsigned seed) {
        std::mt19937 random(seed);
        for (uint8_t& pixel : *video) {
            pixel = static_cast<uint8_t>(random());
        }
    }
    // Passes only if the action throws a RunTimeError with the code for an illegal function call.
    // Returning normally adds a failure, and an exception of another type is not caught here.
    void ExpectRefused(const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << "expected error 5";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Code(), ErrorCode::IllegalFunctionCall);
        }
    }
};

// Both the ends and the pixels are offsets from a pen position. The order of the pixels does not
// matter, since the test puts them in a set.
struct SegmentCase {
    int x1, y1, x2, y2;
    std::vector<Pixel> pixels;
};

// The steep and flat strokes of the font and the pixels they must cover.
const SegmentCase kFontSegments[] = {
    {2, 2, 3, 0, {{2, 2}, {3, 1}, {3, 0}}},
    {3, 2, 4, 4, {{3, 2}, {4, 3}, {4, 4}}},
    {2, 1, 3, 3, {{2, 1}, {3, 2}, {3, 3}}},
    {2, 2, 3, 0, {{2, 2}, {3, 1}, {3, 0}}},
    {1, 0, 3, 4, {{1, 0}, {2, 1}, {2, 2}, {3, 3}, {3, 4}}},
    {3, 4, 5, 0, {{3, 4}, {4, 3}, {4, 2}, {5, 1}, {5, 0}}},
    {1, 0, 3, 4, {{1, 0}, {2, 1}, {2, 2}, {3, 3}, {3, 4}}},
    {3, 4, 4, 0, {{3, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}}},
    {4, 0, 6, 4, {{4, 0}, {5, 1}, {5, 2}, {6, 3}, {6, 4}}},
    {6, 4, 8, 0, {{6, 4}, {7, 3}, {7, 2}, {8, 1}, {8, 0}}},
    {3, 2, 1, 3, {{1, 3}, {2, 2}, {3, 2}}},
    {1, 2, 3, 3, {{1, 2}, {2, 3}, {3, 3}}},
};

// The table is not plain rounding to the nearest pixel. From (3,4) to (4,0) the exact x in row 3
// is 3.25, yet column 4 must be lit. A change to the line's stepping that looks more exact can
// therefore alter the letters.
TEST_F(ScreenTest, FontSegmentsCoverExactlyTheirPixelsInBothEndOrders) {
    constexpr int kPenX = 100, kPenY = 50;
    for (const SegmentCase& segment : kFontSegments) {
        std::set<Pixel> expected;
        for (const auto& [dx, dy] : segment.pixels) {
            expected.insert({kPenX + dx, kPenY + dy});
        }
        // Swapping the ends swaps the direction of stepping, which would move pixels if the
        // rounding depended on it.
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << segment.x1 << "," << segment.y1 << " to " << segment.x2 << ","
                         << segment.y2 << (reversed ? " reversed" : ""));
            video->fill(0);
            const int ax = kPenX + segment.x1, ay = kPenY + segment.y1;
            const int bx = kPenX + segment.x2, by = kPenY + segment.y2;
            reversed ? screen.Line(bx, by, ax, ay, 9) : screen.Line(ax, ay, bx, by, 9);
            EXPECT_EQ(Lit(), expected);
        }
    }
}

// Every short segment: the same pixels from either end, one pixel per step of the major axis,
// both ends included, each pixel touching the next.
TEST_F(ScreenTest, EverySegmentOfAGridIsAConnectedRunThatIgnoresEndOrder) {
    // The far end runs over a 9 by 9 grid around (4,4), which gives all directions and, at (4,4)
    // itself, a line of one point. Adding 10 keeps everything away from the screen's edges.
    for (int x2 = 0; x2 <= 8; ++x2) {
        for (int y2 = 0; y2 <= 8; ++y2) {
            SCOPED_TRACE(::testing::Message() << "4,4 to " << x2 << "," << y2);
            video->fill(0);
            screen.Line(10 + 4, 10 + 4, 10 + x2, 10 + y2, 1);
            const std::set<Pixel> forward = Lit();
            video->fill(0);
            screen.Line(10 + x2, 10 + y2, 10 + 4, 10 + 4, 1);
            ASSERT_EQ(Lit(), forward);
            // Steps along the longer axis: to (8,6) the distances are 4 and 2, so the line has 4
            // steps and 5 pixels.
            const size_t major = std::max(std::abs(x2 - 4), std::abs(y2 - 4));
            EXPECT_EQ(forward.size(), major + 1);
            EXPECT_TRUE(forward.count({14, 14}) && forward.count({10 + x2, 10 + y2}));
            std::vector<Pixel> run(forward.begin(), forward.end());
            // The set orders pixels by x first. In a steep line that runs down to the left, the
            // bottom pixel of one column would then be followed by the top pixel of the next, and
            // the neighbour check would fail. Sorting along the longer axis puts them in drawing
            // order.
            std::sort(run.begin(), run.end(), [&](const Pixel& a, const Pixel& b) {
                return std::abs(y2 - 4) >= std::abs(x2 - 4) ? a.second < b.second
                                                            : a.first < b.first;
            });
            for (size_t i = 1; i < run.size(); ++i) {
                EXPECT_LE(std::abs(run[i].first - run[i - 1].first), 1);
                EXPECT_LE(std::abs(run[i].second - run[i - 1].second), 1);
            }
        }
    }
}

TEST_F(ScreenTest, LinesWithHugeEndsDrawOnlyTheirVisibleStretch) {
    // The distance between these ends does not fit in an int. The line is y = x, so it leaves the
    // screen at the bottom row, well before the right edge.
    screen.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3);
    std::set<Pixel> diagonal;
    for (int k = 0; k <= kScreenBottom; ++k) {
        diagonal.insert({k, k});
    }
    EXPECT_EQ(Lit(), diagonal);

    video->fill(0);
    screen.Line(-2'000'000'000, 100, 2'000'000'000, 100, 3);
    // Lies wholly to the right of the screen and adds nothing to the expected pixels.
    screen.Line(INT_MAX, INT_MIN, INT_MAX - 5, INT_MAX, 3);
    // Flat, one row down a quarter of the way along: the screen sees only the lower row.
    screen.Line(INT_MIN, 7, INT_MAX, 8, 3);
    std::set<Pixel> expected;
    for (int x = 0; x <= kScreenRight; ++x) {
        expected.insert({x, 100});
        expected.insert({x, 8});
    }
    EXPECT_EQ(Lit(), expected);
}

TEST_F(ScreenTest, BoxesTakeTheirCornersInEitherOrder) {
    screen.Box(7, 5, 7, 5, 4, Fill::No);
    EXPECT_EQ(Lit(), (std::set<Pixel>{{7, 5}}));
    video->fill(0);
    screen.Box(7, 5, 7, 5, 4, Fill::Yes);
    EXPECT_EQ(Lit(), (std::set<Pixel>{{7, 5}}));

    // The same rectangle given by each of its two diagonals, from either end.
    const std::array<std::array<int, 4>, 4> orders{
        {{10, 20, 14, 23}, {14, 23, 10, 20}, {14, 20, 10, 23}, {10, 23, 14, 20}}};
    for (const Fill fill : {Fill::No, Fill::Yes}) {
        std::set<Pixel> expected;
        for (int y = 20; y <= 23; ++y) {
            for (int x = 10; x <= 14; ++x) {
                // For this rectangle of 5 by 4 pixels the outline has 14 pixels and the filled box
                // 20, as both corners belong to it.
                if (fill == Fill::Yes || x == 10 || x == 14 || y == 20 || y == 23) {
                    expected.insert({x, y});
                }
            }
        }
        for (const auto& [x1, y1, x2, y2] : orders) {
            SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
            video->fill(0);
            screen.Box(x1, y1, x2, y2, 4, fill);
            EXPECT_EQ(Lit(), expected);
        }
    }
}

TEST_F(ScreenTest, CircleIsRoundSymmetricAndClosed) {
    screen.Circle(50, 50, 0, 2);
    EXPECT_EQ(Lit(), (std::set<Pixel>{{50, 50}}));
    // A negative radius draws nothing; the one lit pixel is still the centre from the call before.
    screen.Circle(50, 50, -1, 2);
    EXPECT_EQ(Lit().size(), 1u);

    for (const int radius : {1, 2, 3, 7, 20, 60}) {
        SCOPED_TRACE(radius);
        video->fill(0);
        screen.Circle(160, 100, radius, 2);
        const std::set<Pixel> lit = Lit();
        std::set<int> rows;
        for (const auto& [x, y] : lit) {
            const int dx = x - 160, dy = y - 100;
            // Bounds how far a pixel may lie from the ideal circle, measured from its centre.
            EXPECT_LT(std::abs(std::hypot(dx, dy) - radius), 0.75);
            // Swapping dx with dy and mirroring dx, checked for each lit pixel, together imply all
            // eight symmetries of the circle.
            EXPECT_TRUE(lit.count({160 + dy, 100 + dx})) << "not symmetric";
            EXPECT_TRUE(lit.count({160 - dx, 100 + dy})) << "not symmetric";
            rows.insert(y);
        }
        EXPECT_EQ(rows.size(), static_cast<size_t>(2 * radius + 1)); // no gap between rows
        // The rightmost and topmost points; the left and bottom ones follow from the symmetry.
        EXPECT_TRUE(lit.count({160 + radius, 100}) && lit.count({160, 100 - radius}));
    }
}

TEST_F(ScreenTest, HugeCirclesDrawOnlyTheirVisibleArc) {
    screen.Circle(160, 100, INT_MAX, 2); // passes far outside the screen
    EXPECT_TRUE(Lit().empty());
    // The right end of this circle is at -1,000,000,000 + 1,000,000,100 = 100, in row 100. Over a
    // hundred rows the arc bends by far less than a pixel.
    screen.Circle(-1'000'000'000, 100, 1'000'000'100, 2);
    const std::set<Pixel> lit = Lit();
    EXPECT_TRUE(lit.count({100, 100}));
    for (const auto& [x, y] : lit) {
        EXPECT_GE(x, 99); // a nearly straight arc around column 100
        EXPECT_LE(x, 100);
    }
}

TEST_F(ScreenTest, ViewportClampsAndTakesCornersInEitherOrder) {
    // The corners are sorted and then held to the screen: -30 and -1 become 0, while 400 and 250
    // become the last column and row.
    screen.SetViewport(400, 250, -30, -1);
    EXPECT_EQ(screen.Viewport().x1, 0);
    EXPECT_EQ(screen.Viewport().y1, 0);
    EXPECT_EQ(screen.Viewport().x2, kScreenRight);
    EXPECT_EQ(screen.Viewport().y2, kScreenBottom);
    screen.SetViewport(99, 79, 50, 40);
    EXPECT_EQ(screen.Viewport().x1, 50);
    EXPECT_EQ(screen.Viewport().y2, 79);
}

// Clipping must only drop pixels: each drawing in a viewport equals the same drawing on the whole
// screen with everything outside the viewport removed. The drawings cross every edge.
TEST_F(ScreenTest, DrawingInAViewportIsTheFullDrawingCutToIt) {
    const std::pair<const char*, std::function<void(Screen&)>> drawings[] = {
        {"points",
         [](Screen& s) {
             // This diagonal enters the view used below at (60,40) and leaves it at (99,79).
             for (int i = 30; i < 120; ++i) {
                 s.SetPoint(i, i - 20, 5);
             }
         }},
        {"lines",
         [](Screen& s) {
             s.Line(0, 0, 319, 199, 5);
             // This line and the next change row or column only once. Clipping must not move that
             // step, as it would if the line were worked out anew from the point where it enters
             // the view.
             s.Line(40, 60, 120, 61, 5);
             s.Line(70, 30, 71, 90, 5);
             s.Line(-50, 300, 300, -50, 5);
         }},
        {"boxes",
         [](Screen& s) {
             // Only the top and bottom edges of this box cross the view, and only the sides of the
             // next one. A box cut down to the view before drawing would show false edges along
             // the border.
             s.Box(40, 50, 120, 70, 5, Fill::No);
             s.Box(60, 30, 80, 90, 5, Fill::No);
         }},
        {"filled box", [](Screen& s) { s.Box(-10, -10, 400, 400, 5, Fill::Yes); }},
        {"circle", [](Screen& s) { s.Circle(75, 60, 28, 5); }},
    };
    const Rect view{50, 40, 99, 79};
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name);
        video->fill(0);
        // The previous drawing left the small viewport set, and the reference picture needs the
        // whole screen.
        screen.ResetViewport();
        draw(screen);
        std::set<Pixel> expected;
        for (const auto& [x, y] : Lit()) {
            if (x >= view.x1 && x <= view.x2 && y >= view.y1 && y <= view.y2) {
                expected.insert({x, y});
            }
        }
        // Without a visible pixel the comparison below would pass even if nothing were drawn.
        ASSERT_FALSE(expected.empty());
        video->fill(0);
        screen.SetViewport(view.x2, view.y2, view.x1, view.y1);
        draw(screen);
        EXPECT_EQ(Lit(), expected);
    }
}

TEST_F(ScreenTest, OffScreenCoordinatesAreDroppedAndReadAsMinusOne) {
    // kScreenWidth is too large as a row as well, so each value is off the screen on both axes.
    for (const int v : {INT_MIN, -1, kScreenWidth, INT_MAX}) {
        screen.SetPoint(v, 10, 1);
        screen.SetPoint(10, v, 1);
        screen.Box(v, v, v, v, 1, Fill::No);
        screen.Box(v, v, v, v, 1, Fill::Yes);
        // A stored pixel reads as 0 to 255, so -1 cannot be mistaken for a colour.
        EXPECT_EQ(screen.Point(v, 10), -1);
        EXPECT_EQ(screen.Point(10, v), -1);
    }
    // Taken as y * width + x this would be byte 199 * 320 + 320 = 64000, one past the end of video
    // memory.
    screen.SetPoint(kScreenWidth, kScreenBottom, 1); // not the first pixel of a next row
    EXPECT_TRUE(Lit().empty());
    // 300 is 256 + 44, so 44 is stored.
    screen.SetPoint(319, 199, 300); // the low byte reaches video memory
    EXPECT_EQ(screen.Point(319, 199), 300 & 0xFF);
}

TEST_F(ScreenTest, PaintFillsInsideTheBorderOnly) {
    screen.Box(20, 20, 60, 50, 4, Fill::No);
    screen.Line(30, 30, 50, 40, 9); // inside, not border coloured: painted over
    screen.Line(25, 45, 40, 45, 1); // inside, already the fill colour
    screen.Paint(40, 25, 1, 4);
    for (int y = 0; y <= kScreenBottom; ++y) {
        for (int x = 0; x <= kScreenRight; ++x) {
            // True along the whole of these rows and columns, even outside the box. Only together
            // with on_box does it mean the outline: (20,100) passes here but must stay 0.
            const bool border = x == 20 || x == 60 || y == 20 || y == 50;
            const bool inside = x > 20 && x < 60 && y > 20 && y < 50;
            const bool on_box = x >= 20 && x <= 60 && y >= 20 && y <= 50;
            const int expected = inside ? 1 : (on_box && border ? 4 : 0);
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(ScreenTest, PaintWithoutBorderColourStopsAtTheFillColour) {
    screen.Box(10, 10, 30, 30, 6, Fill::No);
    // With no border colour given, the fill colour 6 is also the border, so the box in colour 6
    // holds the paint in.
    screen.Paint(20, 20, 6);
    EXPECT_EQ(At(20, 20), 6);
    EXPECT_EQ(At(5, 5), 0);
    screen.Paint(20, 20, 6);  // starting on the border colour does nothing
    screen.Paint(0, 0, 2, 6); // the whole open screen around the box
    // The box and its inside are already 6 and the rest is now 2, so no pixel of the screen is
    // left at 0.
    EXPECT_EQ(Lit().size(), static_cast<size_t>(kVideoBytes));
    EXPECT_EQ(At(20, 20), 6);
    EXPECT_EQ(At(9, 9), 2);
}

TEST_F(ScreenTest, PaintStaysInTheViewport) {
    screen.SetViewport(100, 50, 149, 99);
    // A start outside the viewport is ignored, not moved to its nearest pixel.
    screen.Paint(10, 10, 3); // outside the viewport: nothing
    EXPECT_TRUE(Lit().empty());
    screen.Paint(120, 70, 3);
    const std::set<Pixel> lit = Lit();
    // Both corners belong to the viewport: columns 100 to 149 are 50, and so are rows 50 to 99.
    EXPECT_EQ(lit.size(), 50u * 50u);
    EXPECT_EQ(*lit.begin(), Pixel(100, 50));
    EXPECT_EQ(*lit.rbegin(), Pixel(149, 99));
}

// On a random picture the fill must reach exactly the 4-connected area that a plain breadth-first
// search finds, and end.
TEST_F(ScreenTest, PaintOnNoiseMatchesAPlainSearch) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        for (uint8_t& pixel : *video) {
            // About a third of the pixels become border colour 4 and the others 0, 1 or 2. Colour
            // 2 is also the fill colour below, so the paint must pass through pixels that look
            // painted already.
            pixel = static_cast<uint8_t>(random() % 100 < 35 ? 4 : random() % 3);
        }
        (*video)[100 * kScreenWidth + 160] = 0;
        std::vector<bool> reached(kVideoBytes);
        // Entries are never removed; head only moves on. When the search ends, the queue therefore
        // holds the whole area, which is then used to build the expected picture.
        std::vector<int> queue{100 * kScreenWidth + 160};
        reached[queue[0]] = true;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int x = queue[head] % kScreenWidth, y = queue[head] / kScreenWidth;
            // Four neighbours and no diagonals: the paint must not slip between two border pixels
            // that touch only at their corners.
            for (const auto& [nx, ny] : {Pixel{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                const int i = ny * kScreenWidth + nx;
                // Point has to be asked first. It gives -1 off the screen, and the index i is then
                // never used on the memory.
                if (screen.Point(nx, ny) >= 0 && (*video)[i] != 4 && !reached[i]) {
                    reached[i] = true;
                    queue.push_back(i);
                }
            }
        }
        Video expected = *video;
        for (const int i : queue) {
            expected[i] = 2;
        }
        screen.Paint(160, 100, 2, 4);
        EXPECT_TRUE(*video == expected);
    }
}

struct SaveCase {
    int x1, y1, x2, y2;
};

TEST_F(ScreenTest, SaveAndRestoreInPlaceLeaveTheScreenUnchanged) {
    const SaveCase cases[] = {
        {0, 0, 319, 199}, {319, 199, 319, 199}, {0, 190, 5, 199},   {319, 0, 300, 10},
        {7, 8, 7, 8},     {160, 0, 0, 199},     {161, 199, 319, 0}, {3, 4, 8, 6},
    };
    Noise(7);
    const Video before = *video;
    for (const auto& [x1, y1, x2, y2] : cases) {
        SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
        const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
        // Room for exactly this block: two words for the size, then two pixels to a word.
        SaveBuffer buffer(Screen::WordsFor(width, height));
        screen.Save(x1, y1, x2, y2, buffer);
        EXPECT_EQ(buffer.Width(), width);
        EXPECT_EQ(buffer.Height(), height);
        // Wipes the block, so that the comparison passes only if the restore really brings the
        // pixels back.
        screen.FillBox(x1, y1, x2, y2, 0);
        // Restore takes the upper left corner, whichever corners the save was given.
        screen.Restore(std::min(x1, x2), std::min(y1, y2), buffer);
        EXPECT_TRUE(*video == before);
    }
}

TEST_F(ScreenTest, RestoreElsewhereCopiesTheBlockPixelForPixel) {
    Noise(11);
    SaveBuffer buffer(Screen::WordsFor(5, 3));
    screen.Save(10, 20, 14, 22, buffer);
    // The first two words hold the size, so the pixels start at word 2, with the left pixel in the
    // low byte.
    EXPECT_EQ(buffer.Words()[2], At(10, 20) | At(11, 20) << 8); // two pixels to a word
    const Video before = *video;
    // The block of 5 by 3 just fits: its last pixel lands on (319,199).
    screen.Restore(315, 197, buffer);
    for (int y = 0; y <= kScreenBottom; ++y) {
        for (int x = 0; x <= kScreenRight; ++x) {
            const bool in_block = x >= 315 && y >= 197;
            // Maps a pixel back to its source: (315,197) comes from column 315 - 305 = 10 and row
            // 197 - 177 = 20.
            const uint8_t expected = in_block ? before[(y - 177) * kScreenWidth + x - 305]
                                              : before[y * kScreenWidth + x];
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(ScreenTest, SaveRefusesRectanglesOffTheScreenOrTooBigForTheBuffer) {
    // In the last rectangle even the width is too large for an int, so the corners have to be
    // checked without relying on it.
    const SaveCase off_screen[] = {
        {-1, 0, 10, 10},
        {0, -1, 10, 10},
        {310, 0, 320, 10},
        {0, 190, 10, 200},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    };
    // Larger than any block on the screen needs, so only the rectangle itself can cause the
    // refusal.
    SaveBuffer big(Screen::WordsFor(kScreenWidth, kScreenHeight) + 100);
    for (const auto& [x1, y1, x2, y2] : off_screen) {
        SCOPED_TRACE(::testing::Message() << x1 << "," << y1 << " " << x2 << "," << y2);
        ExpectRefused([&] { screen.Save(x1, y1, x2, y2, big); });
    }
    Noise(3);
    // The block of 4 by 3 needs 8 words; the last capacity tried is 7, one too few.
    for (const size_t capacity : {size_t{0}, size_t{1}, Screen::WordsFor(4, 3) - 1}) {
        SCOPED_TRACE(capacity);
        SaveBuffer small(capacity);
        ExpectRefused([&] { screen.Save(0, 0, 3, 2, small); });
        EXPECT_EQ(small.CapacityWords(), capacity);
        // A refused save must leave the buffer untouched, its size words included.
        EXPECT_TRUE(std::all_of(small.Words().begin(), small.Words().end(),
                                [](uint16_t w) { return w == 0; }));
    }
    // 12 pixels take 6 words and the size takes 2. Below, 161 * 200 = 32200 pixels take 16100
    // words, plus 2.
    EXPECT_EQ(Screen::WordsFor(4, 3), 8u);
    EXPECT_EQ(Screen::WordsFor(161, 200), 16102u);
}

TEST_F(ScreenTest, RestoreRefusesBlocksOffTheScreenOrLargerThanTheirBuffer) {
    SaveBuffer buffer(Screen::WordsFor(30, 10));
    ExpectRefused([&] { screen.Restore(0, 0, buffer); }); // nothing saved yet
    Noise(5);
    screen.Save(0, 0, 29, 9, buffer);
    const Video before = *video;
    // The block is 30 by 10, so column 290 and row 190 are the last that fit; 291 and 191 each go
    // one pixel over the edge.
    for (const Pixel& at : {Pixel{291, 0}, {0, 191}, {-1, 0}, {0, -1}, {INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(::testing::Message() << at.first << "," << at.second);
        ExpectRefused([&] { screen.Restore(at.first, at.second, buffer); });
    }
    // Word 1 is the height. 30 by 11 pixels would need 165 + 2 words, but the buffer has 150 + 2.
    buffer.Words()[1] = 11; // a height the buffer cannot hold
    ExpectRefused([&] { screen.Restore(0, 100, buffer); });
    // None of the refused restores may have written part of a block first.
    EXPECT_TRUE(*video == before);
}

TEST_F(ScreenTest, RestoreWritesOnlyInsideTheViewport) {
    Noise(9);
    SaveBuffer buffer(Screen::WordsFor(20, 20));
    screen.Save(0, 0, 19, 19, buffer);
    video->fill(0);
    screen.SetViewport(10, 10, 300, 190);
    // The block reaches outside the viewport but not off the screen, so it is cut and not refused.
    screen.Restore(0, 0, buffer);
    const std::set<Pixel> lit = Lit();
    EXPECT_FALSE(lit.empty());
    for (const auto& [x, y] : lit) {
        // Of the block at (0,0) to (19,19) only the part from (10,10) on lies in the viewport.
        // Saved pixels may be 0, so the test asks where lit pixels are, not how many.
        EXPECT_TRUE(x >= 10 && y >= 10 && x <= 19 && y <= 19) << x << "," << y;
    }
}

} // namespace
} // namespace korvex
