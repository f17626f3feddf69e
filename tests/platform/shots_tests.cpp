/*
 * Builds console states by hand, writes them out as named shots into a temporary folder and
 * compares the resulting files with what the state held. The text state is built on top of the
 * graphics one, so both carry the same palette and picture bytes. Tests then list the folder as
 * well as reading the files back, because which files a shot leaves behind is part of what is
 * checked. A graphics shot leaves a PNG, while a text shot without a font leaves a character file
 * and an attribute file.
 */
#include "platform/video/indexed_png.h"
#include "platform/video/shots.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace korvex {
namespace {

// A console filled by hand: a palette where every entry differs, and a picture that uses every
// colour number at many places.
std::unique_ptr<ConsoleState> GraphicsConsole() {
    auto state = std::make_unique<ConsoleState>();
    state->video_mode = uint8_t(VideoMode::Graphics);
    for (int i = 0; i < 256; ++i) {
        state->palette[i][0] = uint8_t(i);
        state->palette[i][1] = uint8_t(255 - i);
        // The product wraps at 256: entry 14 becomes 14, 241, 98, the values the text picture test
        // expects.
        state->palette[i][2] = uint8_t(i * 7);
    }
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // The sum wraps at 256. As 3 shares no factor with 256, any 256 neighbouring pixels of
            // a row hold all 256 numbers.
            state->video[y * kScreenWidth + x] = uint8_t(x * 3 + y * 5);
        }
    }
    return state;
}

// Cells lie row after row and nothing is clipped here, so a string that runs past column 79 would
// go on in the next row.
void Put(TextState& text, int row, int column, std::string_view cp437, uint8_t attribute) {
    for (size_t i = 0; i < cp437.size(); ++i) {
        text.cells[row * kTextColumns + column + int(i)] = {uint8_t(cp437[i]), attribute};
    }
}

// A text screen of blanks in 07 with an umlaut word, a box, control-code glyphs, a character 0
// and a line that ends in blanks of another colour.
std::unique_ptr<ConsoleState> TextConsole() {
    auto state = GraphicsConsole();
    state->video_mode = uint8_t(VideoMode::Text);
    for (TextCell& cell : state->text.cells) {
        cell = {' ', 0x07};
    }
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // final e would become part of \xE1.
    Put(state->text, 0, 0,
        "Gr\x94\xE1"
        "e",
        0x4E);
    Put(state->text, 1, 0, "\xDA\xC4\xBF\x01\x7F", 0x1F);
    // The length is given explicitly, since a view made from the bare literal would end at the 0
    // byte and be empty.
    Put(state->text, 1, 6, std::string_view("\0", 1), 0x70);
    Put(state->text, 24, 78, "  ", 0xF0);
    Put(state->text, 24, 0, "\xDB", 0x2A);
    return state;
}

// Directory order is unspecified, so a sorted set makes the comparison stable. Sub-folders count
// as entries, but their contents are not listed.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class Shots : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string Path() const { return folder.Path().string(); }
};

TEST_F(Shots, GraphicsShotIsAnIndexedPngOfTheColourNumbers) {
    const auto state = GraphicsConsole();
    ASSERT_TRUE(WriteShot(*state, Path(), "picture", nullptr).Ok());
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"picture.png"});

    const std::optional<IndexedImage> image = ReadIndexedPng((folder / "picture.png").string());
    ASSERT_TRUE(image) << "not an 8-bit indexed PNG";
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 200);
    // With both ends given, std::equal also fails when the lengths differ, so this checks the
    // pixel count too.
    EXPECT_TRUE(std::equal(image->pixels.begin(), image->pixels.end(), state->video,
                           state->video + kVideoBytes));
    ASSERT_EQ(image->palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image->palette[i],
                  (std::array<uint8_t, 3>{state->palette[i][0], state->palette[i][1],
                                          state->palette[i][2]}));
    }
}

TEST_F(Shots, TextShotHoldsCharactersAndAttributesExactly) {
    const auto state = TextConsole();
    ASSERT_TRUE(WriteShot(*state, Path(), "screen", nullptr).Ok());
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"screen.attr", "screen.txt"}));

    const std::string blanks(80, ' ');
    // Rows are 80 characters wide, not 80 bytes: the five letters of the first word take seven
    // bytes in UTF-8, yet 75 blanks follow. The character 0 at column 6 of the second row is
    // expected as a blank.
    std::string txt = "Größe" + blanks.substr(5) + "\n" + "┌─┐☺⌂" + blanks.substr(5) + "\n";
    for (int row = 2; row < 24; ++row) {
        txt += blanks + "\n";
    }
    txt += "█" + blanks.substr(1) + "\n";
    EXPECT_EQ(folder.Read("screen.txt"), txt);

    auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) {
            out += part;
        }
        return out;
    };
    // Each cell gives two hex digits and each row 80 cells; the second row is 5 + 1 + 1 + 73.
    std::string attr = repeat("4E", 5) + repeat("07", 75) + "\n" + repeat("1F", 5) + "07" + "70" +
                       repeat("07", 73) + "\n";
    attr += repeat(repeat("07", 80) + "\n", 22);
    attr += "2A" + repeat("07", 77) + "F0F0\n";
    EXPECT_EQ(folder.Read("screen.attr"), attr);
}

TEST_F(Shots, TextPictureUsesTheFontAndTheTextColours) {
    const ConsoleFontResult font = LoadConsoleFont(kDefaultConsoleFontPath);
    if (!font.font) {
        GTEST_SKIP() << font.error;
    }
    const auto state = TextConsole();
    ASSERT_TRUE(WriteShot(*state, Path(), "screen", &*font.font).Ok());
    const std::optional<IndexedImage> image = ReadIndexedPng((folder / "screen.png").string());
    ASSERT_TRUE(image) << "not an 8-bit indexed PNG";
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 400);
    auto pixel = [&](int x, int y) { return image->pixels[size_t(y) * 640 + x]; };
    // Every pixel of a cell is its foreground where the glyph sets a bit, else its background.
    struct Cell {
        int row, column;
        uint8_t character, foreground, background;
    };
    // The attribute's low half is the foreground and its high half the background, so 0x4E gives
    // 0xE on 0x4. 0xF0 gives background 0xF: the top bit counts as colour, not as blink.
    const Cell cells[] = {
        {0, 0, 'G', 0xE, 0x4},   {0, 2, 0x94, 0xE, 0x4},  {1, 0, 0xDA, 0xF, 0x1},
        {1, 6, 0, 0x0, 0x7},     {24, 0, 0xDB, 0xA, 0x2}, {24, 79, ' ', 0x0, 0xF},
        {12, 40, ' ', 0x7, 0x0},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.column));
        for (int y = 0; y < 16; ++y) {
            const uint8_t bits = font.font->glyphs[cell.character][y];
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a glyph row is its leftmost pixel.
                const uint8_t expected =
                    (bits & (0x80 >> x)) != 0 ? cell.foreground : cell.background;
                ASSERT_EQ(pixel(cell.column * 8 + x, cell.row * 16 + y), expected);
            }
        }
    }
    EXPECT_EQ(image->palette[14], (std::array<uint8_t, 3>{14, 241, 98}));
}

TEST_F(Shots, Mode12hShotIsABlank640x480Picture) {
    auto state = GraphicsConsole();
    state->video_mode = uint8_t(VideoMode::Vga640);
    ASSERT_TRUE(WriteShot(*state, Path(), "vga", nullptr).Ok());
    const std::optional<IndexedImage> image = ReadIndexedPng((folder / "vga.png").string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 480);
    // The video bytes still hold the picture from GraphicsConsole, so a count of all 307200 pixels
    // shows that none of it leaks into this mode.
    EXPECT_EQ(std::count(image->pixels.begin(), image->pixels.end(), 0), 640 * 480);
}

TEST_F(Shots, AShotReplacesEveryFileOfAnEarlierShotOfItsName) {
    ASSERT_TRUE(WriteShot(*TextConsole(), Path(), "same", nullptr).Ok());
    // A text shot without a font writes no PNG, so this planted file can only vanish if the next
    // shot removes it.
    folder.Write("same.png", "stale");
    ASSERT_TRUE(WriteShot(*TextConsole(), Path(), "same", nullptr).Ok());
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"same.attr", "same.txt"}));
    ASSERT_TRUE(WriteShot(*GraphicsConsole(), Path(), "same", nullptr).Ok());
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"same.png"});
    EXPECT_TRUE(ReadIndexedPng((folder / "same.png").string()));
}

TEST_F(Shots, RefusesUnsafeNamesUnknownModesAndMissingFolders) {
    const auto state = GraphicsConsole();
    for (const char* name : {"", "../x", "a/b", "..", ".x", "x y"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WriteShot(*state, Path(), name, nullptr).Error(), ErrorCode::BadFileName);
    }
    // Two levels are missing here, which is an error, unlike the single missing level further
    // down.
    EXPECT_EQ(WriteShot(*state, Path() + "/no/such", "x", nullptr).Error(),
              ErrorCode::PathNotFound);
    folder.Write("file", "");
    EXPECT_EQ(WriteShot(*state, Path() + "/file", "x", nullptr).Error(), ErrorCode::PathNotFound);
    auto odd = GraphicsConsole();
    odd->video_mode = 0x42;
    EXPECT_EQ(WriteShot(*odd, Path(), "x", nullptr).Error(), ErrorCode::IllegalFunctionCall);
    // Checked after all the refusals: none of them may leave a file or a half-made folder behind.
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"file"});
    // A missing last folder is made.
    EXPECT_TRUE(WriteShot(*state, Path() + "/made", "x", nullptr).Ok());
    EXPECT_TRUE(folder.Exists("made/x.png"));
}

} // namespace
} // namespace korvex
