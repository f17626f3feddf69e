// What the window display decides without a window: keys, typed text, where the picture sits,
// the pointer's mapping both ways, what a frame shows, and the speaker's waiting.

#include "platform/display/host_input.h"
#include "platform/display/idle_wait.h"
#include "platform/display/screen_image.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_driver.h"
#include "platform/sound/speaker.h"
#include "platform/video/shots.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace korvex {
namespace {

// The letters passed to ExtendedKey are the characters whose ASCII value equals the key's scan
// code: Up has scan code 48h, which is 'H', and F1 has 3Bh, which is ';'. Keys with an ASCII code
// of their own, such as Enter and Tab, give that code instead.
TEST(HostKeys, GiveTheBiosCodes) {
    const std::pair<NamedKey, uint16_t> cases[] = {
        {NamedKey::Enter, 13},
        {NamedKey::Escape, 27},
        {NamedKey::Backspace, 8},
        {NamedKey::Tab, 9},
        {NamedKey::Up, ExtendedKey('H')},
        {NamedKey::Down, ExtendedKey('P')},
        {NamedKey::Left, ExtendedKey('K')},
        {NamedKey::Right, ExtendedKey('M')},
        {NamedKey::Home, ExtendedKey('G')},
        {NamedKey::End, ExtendedKey('O')},
        {NamedKey::PageUp, ExtendedKey('I')},
        {NamedKey::PageDown, ExtendedKey('Q')},
        {NamedKey::Insert, ExtendedKey('R')},
        {NamedKey::Delete, ExtendedKey('S')},
        {NamedKey::F1, ExtendedKey(';')},
        {NamedKey::F5, ExtendedKey('?')},
        {NamedKey::F10, ExtendedKey('D')},
    };
    for (const auto& [key, code] : cases) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_EQ(NamedKeyCode(key), code);
    }
}

TEST(HostText, ArrivesAsCodePage437) {
    // The input is UTF-8 and the result holds one key per character, so the eight bytes of the
    // third case give four keys. What has no key is left out without a substitute. "A\xFF" and "B"
    // are separate literals because a hex escape would otherwise take the B as one more digit.
    const std::pair<const char*, std::vector<uint16_t>> cases[] = {
        {"a", {97}},
        {" ", {32}},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", {132, 148, 129, 225}}, // ä ö ü ß
        {"\xC3\x84\xC3\x96\xC3\x9C", {142, 153, 154}},              // Ä Ö Ü
        {"\xE2\x82\xAC", {}},                                       // € is not in code page 437
        {"\r\t\x1B\x7F", {}},                                       // control characters
        {"A\xFF"
         "B",
         {65, 66}},          // a stray byte is dropped
        {"\xC2\xA0", {255}}, // no-break space
    };
    for (const auto& [text, keys] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DosKeysForText(text), keys);
    }
}

// A whole multiple wins if it fills enough of the largest fit. Mode 12h in 960x600 could grow to
// 800x600 but stays at 1x, which is 80% of that width; text mode at 1x would be 67%, so it is
// scaled to 1.5x. The rest is split evenly and rounded down: 125 rows in 200 leave 75, so y is 37.
TEST(Viewport, KeepsTheAspectAndPrefersWholeMultiples) {
    struct Case {
        VideoMode mode;
        int width, height;
        Viewport expected;
    };
    const Case cases[] = {
        {VideoMode::Graphics, 960, 600, {0, 0, 960, 600}},
        {VideoMode::Graphics, 1920, 1080, {160, 40, 1600, 1000}}, // 5x: 93% of 1728x1080
        {VideoMode::Graphics, 1000, 1000, {20, 200, 960, 600}},
        {VideoMode::Graphics, 200, 200, {0, 37, 200, 125}}, // smaller than the picture
        {VideoMode::Text, 960, 600, {0, 0, 960, 600}},      // 1x would leave a third empty
        {VideoMode::Text, 640, 400, {0, 0, 640, 400}},
        {VideoMode::Vga640, 960, 600, {160, 60, 640, 480}},
        {VideoMode::Graphics, 0, 0, {0, 0, 1, 1}},
    };
    // The 0x0 window must still give a 1x1 viewport, because a viewport's width and height serve
    // as divisors when window pixels are mapped back to the picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(FitPicture(PictureSizeOf(c.mode), c.width, c.height), c.expected);
    }
}

// The driver counts 320x200 in graphics mode and 640x200 in steps of 8 in text mode, one step per
// character cell both ways. Window (302,173) at 3x is 100.67 and 57.67, rounded down to (100,57).
// In text mode at 1.5x, window (12,24) is picture pixel (8,16), the second column and row, hence
// (8,8).
TEST(PointerMapping, WindowToDriverInBothModes) {
    struct Case {
        VideoMode mode;
        Viewport viewport;
        Point window, driver;
    };
    const Case cases[] = {
        {VideoMode::Graphics, {0, 0, 960, 600}, {0, 0}, {0, 0}},
        {VideoMode::Graphics, {0, 0, 960, 600}, {959, 599}, {319, 199}},
        {VideoMode::Graphics, {0, 0, 960, 600}, {302, 173}, {100, 57}},
        {VideoMode::Graphics, {100, 50, 640, 400}, {99, 49}, {0, 0}},         // outside: the edge
        {VideoMode::Graphics, {100, 50, 640, 400}, {2000, 2000}, {319, 199}}, // outside: the edge
        {VideoMode::Text, {0, 0, 640, 400}, {0, 0}, {0, 0}},
        {VideoMode::Text, {0, 0, 640, 400}, {15, 31}, {8, 8}}, // column 2, row 2
        {VideoMode::Text, {0, 0, 640, 400}, {639, 399}, {632, 192}},
        {VideoMode::Text, {0, 0, 960, 600}, {959, 599}, {632, 192}},
        {VideoMode::Text, {0, 0, 960, 600}, {12, 24}, {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "," + std::to_string(c.window.y));
        EXPECT_EQ(DriverPointAt(c.mode, c.viewport, c.window), c.driver);
    }
}

// Rounding down both ways would drift. In the 1728 wide text viewport, driver x 8 lies at 21.6;
// pixel 21 maps back to 7, the column before, while pixel 22 maps back to 8. The viewports that do
// not start at 0,0 check that the origin is added one way and subtracted the other.
TEST(PointerMapping, DriverToWindowComesBackToTheSamePosition) {
    const std::pair<VideoMode, Viewport> cases[] = {
        {VideoMode::Graphics, {0, 0, 320, 200}},  {VideoMode::Graphics, {0, 0, 960, 600}},
        {VideoMode::Graphics, {13, 7, 480, 300}}, {VideoMode::Text, {0, 0, 640, 400}},
        {VideoMode::Text, {0, 0, 960, 600}},      {VideoMode::Text, {5, 9, 1728, 1080}},
    };
    for (const auto& [mode, viewport] : cases) {
        SCOPED_TRACE(std::to_string(viewport.width));
        // In text mode the driver reports multiples of 8, so other positions could not come back
        // unchanged.
        int step = mode == VideoMode::Text ? 8 : 1;
        for (int y = 0; y < 200; y += step) {
            for (int x = 0; x < (mode == VideoMode::Text ? 640 : 320); x += step) {
                Point window = WindowPointOf(mode, viewport, {x, y});
                ASSERT_EQ(DriverPointAt(mode, viewport, window), (Point{x, y})) << x << "," << y;
            }
        }
    }
}

TEST(Scale, AcceptsOneToEight) {
    const std::pair<const char*, int> good[] = {
        {nullptr, 3}, {"", 3}, {"1", 1}, {"8", 8}, {"2", 2}};
    for (const auto& [text, scale] : good) {
        ScaleSetting setting = ParseScale(text);
        EXPECT_EQ(setting.scale, scale);
        EXPECT_FALSE(setting.problem);
    }
    // The whole text has to be one number in range: a trailing space or a fraction is refused, and
    // the last entry does not even fit a 32-bit int.
    for (const char* bad : {"0", "9", "-1", "2.5", "abc", "3 ", "999999999999"}) {
        SCOPED_TRACE(bad);
        ScaleSetting setting = ParseScale(bad);
        // A bad setting yields both a usable scale and a message, so a caller can report the
        // problem and still open its window.
        EXPECT_EQ(setting.scale, kDefaultScale);
        ASSERT_TRUE(setting.problem);
        EXPECT_NE(setting.problem->find("KORVEX_SCALE"), std::string::npos);
    }
}

// With the first argument false, live input is let through while the script is still playing; with
// it true, input is held back until the script's finished flag is set.
TEST(LiveInput, FollowsTheScript) {
    ScriptState playing{};
    ScriptState finished{};
    finished.finished = 1;
    EXPECT_TRUE(LiveInputAllowed(false, playing));
    EXPECT_FALSE(LiveInputAllowed(true, playing));
    EXPECT_TRUE(LiveInputAllowed(true, finished));
}

// The default masks keep the bits of 77h and then invert them, so the intensity and blink bits end
// up clear. For 1Eh: 1Eh and 77h is 16h, and 16h xor 77h is 61h.
TEST(PointerCell, InvertsColoursAsTheDriversDefaultMasks) {
    const std::pair<uint8_t, uint8_t> cases[] = {
        {0x07, 0x70}, {0x1E, 0x61}, {0x4E, 0x31}, {0xFF, 0x00}, {0x00, 0x77}};
    for (const auto& [attribute, shown] : cases) {
        EXPECT_EQ(PointerCellAttribute(attribute), shown) << int(attribute);
    }
}

// Snapshot and frame live as long as the test, so a second Render draws over the result of the
// first. Tests that compare two pictures therefore copy the frame before rendering again.
class Frames : public ::testing::Test {
protected:
    // Must stay ahead of the two references below, which are bound in order of declaration:
    // machine from the fixture, then console from the machine.
    test::MachineFixture fixture;
    Machine& machine = *fixture.machine;
    ConsoleState& console = machine.State();
    ScreenSnapshot snapshot{};
    Frame frame;
    ConsoleFont font = BlockFont();

    // Packs a palette entry as opaque ARGB, so {255, 85, 85} becomes 0xFFFF5555. It reads the
    // palette at the time of the call, so expected colours have to be worked out before a test
    // changes an entry.
    uint32_t Colour(int index) const {
        return 0xFF000000u | uint32_t(console.palette[index][0]) << 16 |
               uint32_t(console.palette[index][1]) << 8 | console.palette[index][2];
    }
    // Returns the area that was redrawn, which may be larger than the set of pixels that really
    // changed. The argument is the blink phase of the text cursor.
    PixelArea Render(bool lit) {
        TakeSnapshot(console, lit, snapshot);
        return RenderSnapshot(snapshot, font, frame);
    }
};

TEST_F(Frames, GraphicsShowVideoMemoryThroughThePalette) {
    machine.SetVideoMode(VideoMode::Graphics);
    for (int i = 0; i < kVideoBytes; ++i) {
        // With 251 values in rows of 320 pixels, each row starts 69 values further on than the one
        // above, so a picture shifted by whole rows would not match.
        machine.VideoMemory()[i] = static_cast<uint8_t>(i % 251);
    }
    Render(true);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    // The step of 97 shares no factor with 320, so the samples wander across the columns and do
    // not stay in a few of them.
    for (int i = 0; i < kVideoBytes; i += 97) {
        ASSERT_EQ(frame.argb[i], Colour(i % 251)) << i;
    }
}

TEST_F(Frames, TextMatchesTheShotApartFromBothCursors) {
    machine.SetVideoMode(VideoMode::Text);
    machine.PrintAt(2, 3, "Hallo", 14, 4);
    machine.Locate(10, 20);
    console.text.cursor_visible = 1;
    console.mouse.cursor_shown = 1;
    PlacePointer(console.mouse, VideoMode::Text, 16, 8); // column 3, row 2: the "H"
    Render(true);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    IndexedImage shot = RenderTextScreen(console.text, console.palette, font);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool pointer_cell = x / 8 == 2 && y / 16 == 1;
            bool cursor = x / 8 == 19 && y / 16 == 9 && (y % 16 == 13 || y % 16 == 14);
            uint8_t index = shot.pixels[y * 640 + x];
            if (pointer_cell) {
                // The cell's attribute is 4Eh, which the pointer turns into 31h: foreground 14
                // becomes 1 and background 4 becomes 3.
                index = index == 14 ? 1 : 3; // yellow on red becomes blue on cyan
            } else if (cursor) {
                index = 7; // the underline in the cell's colour
            }
            ASSERT_EQ(frame.argb[y * 640 + x], Colour(index)) << x << "," << y;
        }
    }
}

// ShowsSnapshot tells whether drawing the console now would give the picture already taken.
// Anything the current mode does not display must not count as a change, or an idle screen would
// be redrawn for nothing.
TEST_F(Frames, UnchangedScreensCompareEqualAndChangesShow) {
    machine.SetVideoMode(VideoMode::Graphics);
    TakeSnapshot(console, true, snapshot);
    EXPECT_TRUE(ShowsSnapshot(console, true, snapshot));
    EXPECT_TRUE(ShowsSnapshot(console, false, snapshot)); // no text cursor in 13h
    machine.VideoMemory()[31999] = 9;
    EXPECT_FALSE(ShowsSnapshot(console, true, snapshot));
    TakeSnapshot(console, true, snapshot);
    // The snapshot was just taken again, so this single flipped bit is the only difference left to
    // find.
    console.palette[200][1] ^= 1;
    EXPECT_FALSE(ShowsSnapshot(console, true, snapshot));

    machine.SetVideoMode(VideoMode::Text);
    TakeSnapshot(console, true, snapshot);
    machine.VideoMemory()[5] = 1; // text mode does not show video memory
    EXPECT_TRUE(ShowsSnapshot(console, true, snapshot));
    EXPECT_FALSE(ShowsSnapshot(console, false, snapshot)); // the cursor blinks
    // Moves the pointer while it is hidden. The same pointer is then made visible and, after a new
    // snapshot, moved by one cell to the right; both of those must count.
    PlacePointer(console.mouse, VideoMode::Text, 80, 80);
    EXPECT_TRUE(ShowsSnapshot(console, true, snapshot)); // the driver's cursor is hidden
    console.mouse.cursor_shown = 1;
    EXPECT_FALSE(ShowsSnapshot(console, true, snapshot));
    TakeSnapshot(console, true, snapshot);
    PlacePointer(console.mouse, VideoMode::Text, 88, 80);
    EXPECT_FALSE(ShowsSnapshot(console, true, snapshot));
    machine.Locate(3, 3);
    TakeSnapshot(console, true, snapshot);
    // Row 25, column 80 is the last cell, so a comparison that stops short of the end of the
    // screen would miss it.
    machine.PrintAt(25, 80, "x", 7, 0);
    EXPECT_FALSE(ShowsSnapshot(console, true, snapshot));
}

TEST_F(Frames, Mode12IsBlackAndAMissingFontStillShowsTheLayout) {
    machine.SetVideoMode(VideoMode::Vga640);
    Render(true);
    ASSERT_EQ(frame.argb.size(), 640u * 480u);
    EXPECT_EQ(std::count(frame.argb.begin(), frame.argb.end(), Colour(0)), 640 * 480);
    // Codes 0, 32 and 255 are blank in code page 437 and have to stay blank in the block font too,
    // or empty parts of the screen would fill with blocks.
    for (int code : {0, 32, 255}) {
        for (uint8_t row : font.glyphs[code]) {
            EXPECT_EQ(row, 0) << code;
        }
    }
    EXPECT_NE(font.glyphs['A'][7], 0);
}

// Gives neighbouring pixels different colours, so a copy that is off by one shows up. The product
// is unsigned and wraps without harm, and the shift by 8 clears the top byte, so the alpha stays
// 0xFF.
Frame PatternFrame(int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.argb.resize(size_t(width) * height);
    for (int i = 0; i < width * height; ++i) {
        frame.argb[i] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    }
    return frame;
}

TEST(ChangedAreas, AreTheSmallestRectangleOutsideWhichFramesAgree) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changed; // pixels of a 320x200 frame
        PixelArea expected;
    };
    // Width and height include both end pixels: changes at (5,100) and (300,2) span x 5 to 300 and
    // y 2 to 100, which makes 296 by 99. No change at all gives the empty area.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{17, 33}}, {17, 33, 1, 1}},
        {"the corners", {{0, 0}, {319, 199}}, {0, 0, 320, 200}},
        {"a column apart", {{5, 100}, {300, 2}}, {5, 2, 296, 99}},
        {"the last row", {{160, 199}, {161, 199}}, {160, 199, 2, 1}},
    };
    const Frame before = PatternFrame(320, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame after = before;
        for (auto [x, y] : c.changed) {
            // Inverting the colour bits is certain to change the pixel, whatever the pattern put
            // there.
            after.argb[size_t(y) * 320 + x] ^= 0x00FFFFFF;
        }
        EXPECT_EQ(ChangedArea(before, after), c.expected);
    }
    // Frames of different size cannot be compared pixel by pixel, so the whole of the new frame
    // counts as changed; a frame that was never drawn is treated the same way.
    EXPECT_EQ(ChangedArea(before, PatternFrame(640, 400)), (PixelArea{0, 0, 640, 400}));
    EXPECT_EQ(ChangedArea(Frame{}, before), (PixelArea{0, 0, 320, 200}));
}

// A part of a frame scaled alone must leave the window as the whole frame scaled at once would,
// at every scale the window uses, and nothing outside the picture may be touched.
TEST(WindowScaling, APartDrawnAloneMatchesTheWholeDrawnAtOnce) {
    struct Case {
        int frame_width, frame_height, window_width, window_height;
    };
    const Case cases[] = {
        {320, 200, 960, 600},  // 3x
        {640, 400, 960, 600},  // text mode at 1.5x
        {320, 200, 1100, 700}, // 3x with borders
        {640, 480, 960, 600},  // mode 12h, 1x with borders
        {320, 200, 200, 200},  // smaller than the picture
        {640, 400, 1001, 777}, // an odd window
    };
    // The pattern's pixels have 0xFF in the top byte and this value has 0x12, so an untouched
    // window pixel cannot be mistaken for a drawn one.
    constexpr uint32_t kOutside = 0x12345678;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame_width) + " into " + std::to_string(c.window_width) +
                     "x" + std::to_string(c.window_height));
        const Viewport viewport =
            FitPicture({c.frame_width, c.frame_height}, c.window_width, c.window_height);
        // The three spare pixels at the end of each row keep kOutside, which catches code that
        // steps by the window's width where it should use the pitch.
        const int pitch = c.window_width + 3; // rows need not touch
        std::vector<uint32_t> window(size_t(pitch) * c.window_height, kOutside);
        WindowPixels pixels{window.data(), c.window_width, c.window_height, pitch};
        Frame before = PatternFrame(c.frame_width, c.frame_height);
        PixelArea drawn =
            ScaleIntoWindow(before, {0, 0, c.frame_width, c.frame_height}, viewport, pixels);
        EXPECT_EQ(drawn, (PixelArea{viewport.x, viewport.y, viewport.width, viewport.height}));
        std::vector<uint32_t> expected(window.size(), kOutside);
        // The reference takes for each window pixel the picture pixel it falls in, rounded down.
        // At 1.5x, window columns 0, 1, 2 and 3 show picture columns 0, 0, 1 and 2, so columns are
        // two and one pixels wide in turn.
        for (int y = viewport.y; y < viewport.y + viewport.height; ++y) {
            for (int x = viewport.x; x < viewport.x + viewport.width; ++x) {
                int source_x = (x - viewport.x) * c.frame_width / viewport.width;
                int source_y = (y - viewport.y) * c.frame_height / viewport.height;
                expected[size_t(y) * pitch + x] =
                    before.argb[size_t(source_y) * c.frame_width + source_x];
            }
        }
        ASSERT_TRUE(window == expected);
        // The first part has edges that fall between window pixels at 1.5x: picture column 7
        // begins at 10.5, so window column 11 is the first to show it. The second ends in the last
        // corner. In the 200x200 window the picture has 125 rows and the last one shows picture
        // row 198, so that corner is not visible at all.
        for (PixelArea part :
             {PixelArea{7, 13, 9, 17}, PixelArea{c.frame_width - 3, c.frame_height - 1, 3, 1}}) {
            Frame after = before;
            for (int y = part.y; y < part.y + part.height; ++y) {
                for (int x = part.x; x < part.x + part.width; ++x) {
                    after.argb[size_t(y) * c.frame_width + x] ^= 0x00FFFFFF;
                }
            }
            ASSERT_EQ(ChangedArea(before, after), part);
            // One copy starts from the old picture and gets just the part, the other starts empty
            // and gets the whole frame. They can be equal only if the part's edges round exactly
            // as they do in a full drawing.
            std::vector<uint32_t> partly = window;
            std::vector<uint32_t> wholly(window.size(), kOutside);
            ScaleIntoWindow(after, part, viewport,
                            {partly.data(), c.window_width, c.window_height, pitch});
            ScaleIntoWindow(after, {0, 0, c.frame_width, c.frame_height}, viewport,
                            {wholly.data(), c.window_width, c.window_height, pitch});
            EXPECT_TRUE(partly == wholly) << part.x << "," << part.y;
        }
    }
}

// A frame that is drawn again from snapshot to snapshot redraws only the cells that changed; it
// must show what a frame drawn afresh shows after every kind of change, and the area it reports
// must hold every pixel that changed.
TEST_F(Frames, AFrameDrawnAgainShowsWhatAFreshOneShows) {
    machine.SetVideoMode(VideoMode::Text);
    console.text.cursor_visible = 1;
    // The changes build on each other, so their order matters. After the fourth, the text cursor
    // and the pointer share one cell, column 9 of row 3, inside the coloured word; the palette
    // change then hits that word's background. The two mode changes alter the frame's size and
    // back.
    const std::function<void()> changes[] = {
        [&] { machine.PrintAt(3, 7, "Hallo", 14, 4); },
        [&] { machine.Locate(3, 9); },
        [&] { console.mouse.cursor_shown = 1; },
        [&] { PlacePointer(console.mouse, VideoMode::Text, 8 * 8, 8 * 2); }, // onto the "l"
        [&] { machine.PrintAt(3, 8, "E", 10, 1); },                          // under the pointer
        [&] { console.palette[4][0] ^= 0x55; },
        [&] { console.mouse.cursor_shown = 0; },
        [&] { machine.SetVideoMode(VideoMode::Graphics); },
        [&] { machine.SetVideoMode(VideoMode::Text); },
    };
    bool lit = true;
    Render(lit);
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        // Each change is drawn with the cursor lit and then dark, since lit flips after each pass
        // and two passes bring it back to true. The second pass differs from the first by the
        // blink alone.
        for (int blink = 0; blink < 2; ++blink, lit = !lit) {
            // A copy is needed because Render draws into the same frame.
            const Frame before = frame;
            const PixelArea drawn = Render(lit);
            // What the window puts on the screen covers every pixel that changed.
            const PixelArea changed = ChangedArea(before, frame);
            EXPECT_TRUE(changed.Empty() || (changed.x >= drawn.x && changed.y >= drawn.y &&
                                            changed.x + changed.width <= drawn.x + drawn.width &&
                                            changed.y + changed.height <= drawn.y + drawn.height))
                << "blink " << blink;
            // An empty frame has nothing to build on, so it is drawn in full from the same
            // snapshot and shows what the reused frame ought to hold.
            Frame fresh;
            RenderSnapshot(snapshot, font, fresh);
            ASSERT_TRUE(frame.argb == fresh.argb) << "blink " << blink;
        }
    }
}

// The blink of the text cursor changes the two lines of its cell and nothing else, so a window
// puts eight pixels by two of the picture for it.
TEST_F(Frames, TheCursorsBlinkChangesItsCellOnly) {
    machine.SetVideoMode(VideoMode::Text);
    machine.PrintAt(1, 1, "C:\\>", 7, 0);
    machine.Locate(1, 5);
    console.text.cursor_visible = 1;
    EXPECT_EQ(Render(false), (PixelArea{0, 0, 640, 400})); // the first text frame: all of it
    Frame dark = frame;
    EXPECT_EQ(Render(true), (PixelArea{32, 0, 8, 16})); // the cursor's cell
    EXPECT_EQ(ChangedArea(dark, frame), (PixelArea{32, 13, 8, 2}));
    EXPECT_EQ(Render(true), PixelArea{}); // nothing changed
    Frame lit = frame;
    machine.Locate(2, 1);
    EXPECT_EQ(Render(true), (PixelArea{0, 0, 40, 32})); // the old cell and the new
    EXPECT_EQ(ChangedArea(lit, frame), (PixelArea{0, 13, 40, 18}));
    console.palette[7][1] ^= 1;
    EXPECT_EQ(Render(true), (PixelArea{0, 0, 640, 400})); // another palette: every cell
    machine.SetVideoMode(VideoMode::Graphics);
    EXPECT_EQ(Render(true), (PixelArea{0, 0, 320, 200}));
}

// A wait that does not end early makes this test hang and not fail, because the limit below is an
// hour.
TEST(IdleWaiting, NeverWaitsWithoutAWindowAndPlayedMusicEndsTheWait) {
    test::MachineFixture fixture;
    ConsoleState& console = fixture.machine->State();
    IdlePacer pacer(console.display);
    for (int i = 0; i < 1000; ++i) {
        pacer.AtIdlePoll(); // owner_pid is 0: these must all return at once
    }
    // Played already, no window, or off: each returns though the limit is an hour.
    const std::chrono::hours hour{1};
    // Five strings count as played, so waiting for the fifth or the fourth is already over. The
    // sixth has not been played, and that call returns because no window owns the display.
    console.speaker.played.store(5);
    WaitUntilPlayed(console, 5, hour);
    WaitUntilPlayed(console, 4, hour);
    WaitUntilPlayed(console, 6, hour);
    // This process's own id stands for a window that is surely alive, so for the sixth string just
    // the power-off flag can end the wait. The flag must be set before the call.
    console.display.owner_pid.store(static_cast<uint32_t>(getpid()));
    console.powered_off.store(1);
    WaitUntilPlayed(console, 6, hour);
    console.powered_off.store(0);
    console.display.owner_pid.store(0);
}

// A stand-in for the window's speaker: takes each string and counts it played.
TEST(IdleWaiting, PlayWaitsForTheForegroundStringWithAWindowOnly) {
    test::MachineFixture fixture;
    Machine& machine = *fixture.machine;
    ConsoleState& console = machine.State();
    machine.Play("mfcdc"); // headless: nothing is queued
    EXPECT_FALSE(TakeMusic(console.speaker));

    // Has to be set before Play, which queues nothing without a window.
    console.display.owner_pid.store(static_cast<uint32_t>(getpid()));
    std::atomic<bool> stop{false};
    // Written by the speaker thread alone and read here after the join, so it needs no lock.
    std::vector<std::string> taken;
    std::thread speaker([&] {
        while (!stop.load()) {
            if (auto music = TakeMusic(console.speaker)) {
                taken.push_back(*music);
                // The count is raised after the string was taken; this is what lets the waiting
                // Play return.
                console.speaker.played.fetch_add(1);
            }
            std::this_thread::yield();
        }
    });
    machine.Play("msmfo0l64t255cdc");
    // Read without any further waiting, so a Play that came back too early could still find 0
    // here.
    EXPECT_EQ(console.speaker.played.load(), 1u); // Play came back only once it was played
    // The thread may stop only after Play has returned, since nobody else would raise the count
    // that Play waits for.
    stop.store(true);
    speaker.join();
    // Exactly one string also shows that the one played without a window was not kept for later.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], "msmfo0l64t255cdc");
    console.display.owner_pid.store(0);
}

} // namespace
} // namespace korvex
