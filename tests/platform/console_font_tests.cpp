/*
 * Builds PSF1 and PSF2 fonts byte by byte and checks what ParsePsfFont makes of them: glyphs in
 * the right places, or no font and a telling message. The builders take the number of glyphs to
 * append apart from what the header announces, so a test can make the two disagree. The last tests
 * go through LoadConsoleFont and real files, and skip the parts that need the Debian font where it
 * can't be read.
 */
#include "platform/video/codepage437.h"
#include "platform/video/console_font.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using Bytes = std::vector<uint8_t>;

// Glyph g's row r holds g + r, so a glyph read from the wrong place or rows out of order show.
void AppendGlyphs(Bytes& out, size_t count, size_t height) {
    for (size_t glyph = 0; glyph < count; ++glyph) {
        for (size_t row = 0; row < height; ++row) {
            out.push_back(uint8_t(glyph + row));
        }
    }
}

// A PSF1 header has no glyph count: mode 1 announces 512 glyphs, and mode 2 a Unicode table after
// 256. Psf1(1, 16, 256) therefore holds half of what it announces.
Bytes Psf1(uint8_t mode, uint8_t height, size_t glyphs) {
    Bytes out = {0x36, 0x04, mode, height};
    AppendGlyphs(out, glyphs, height);
    return out;
}

// Writes the lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
void AppendLe32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(uint8_t(value >> shift));
    }
}

// The defaults describe an acceptable font without a table, so a test that sets one field knows
// that this field caused the refusal.
struct Psf2Header {
    uint32_t header_bytes = 32;
    uint32_t flags = 0;
    uint32_t glyphs = 256;
    uint32_t width = 8;
    uint32_t height = 16;
};

// The fields go out in file order, which is not the order of the struct. The header written is 32
// bytes long whatever header_bytes says; a caller that announces more must append the rest itself.
Bytes Psf2(const Psf2Header& header, size_t glyphs_present) {
    Bytes out = {0x72, 0xB5, 0x4A, 0x86};
    AppendLe32(out, 0);
    AppendLe32(out, header.header_bytes);
    AppendLe32(out, header.flags);
    AppendLe32(out, header.glyphs);
    // Each row is rounded up to whole bytes: width 8 gives 16 bytes a glyph at height 16, width 9
    // gives 2 bytes a row and 32 a glyph.
    AppendLe32(out, header.height * ((header.width + 7) / 8));
    AppendLe32(out, header.height);
    AppendLe32(out, header.width);
    AppendGlyphs(out, glyphs_present, size_t{header.height} * ((header.width + 7) / 8));
    return out;
}

// Works on its own copy, so one good font serves several cases. The length must not exceed the
// font's, as resize would then pad with zeros.
Bytes Cut(Bytes bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

Bytes Append(Bytes bytes, std::initializer_list<uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return bytes;
}

struct RefusedFont {
    const char* what;
    Bytes bytes;
    const char* message_part;
};

TEST(ConsoleFont, RefusesFontsThatAreNot8x16OrAreCutShort) {
    const Bytes psf1 = Psf1(0, 16, 256);
    const Bytes psf2 = Psf2({}, 256);
    // The huge numbers probe 32-bit overflow. A header size of 0xFFFFFFF0 plus 4096 glyph bytes
    // wraps to 4080, which would seem to fit in the 4128 bytes present. 65536 glyphs need 1 MiB
    // where 4096 bytes exist, so the count must be checked against the data. In the bad UTF-8
    // case, 0xC3 calls for a continuation byte, which 0x28 is not.
    const RefusedFont refused_fonts[] = {
        {"empty", {}, "not a PSF console font"},
        {"other magic", {0x1F, 0x8B, 0x08, 0x00, 0x00}, "not a PSF console font"},
        {"PSF1 header only", Cut(psf1, 4), "truncated"},
        {"PSF1 one byte short", Cut(psf1, psf1.size() - 1), "truncated"},
        {"PSF1 8x14", Psf1(0, 14, 256), "glyphs of 8x14, not 8x16"},
        {"PSF1 512 glyphs, 256 present", Psf1(1, 16, 256), "truncated"},
        {"PSF1 table announced, missing", Psf1(2, 16, 256), "Unicode table"},
        {"PSF1 table cut short", Append(Psf1(2, 16, 256), {0x41, 0x00, 0xFF, 0xFF}),
         "Unicode table"},
        {"PSF2 header cut", Cut(psf2, 20), "truncated"},
        {"PSF2 one byte short", Cut(psf2, psf2.size() - 1), "truncated"},
        {"PSF2 9x16", Psf2({.width = 9}, 256), "glyphs of 9x16, not 8x16"},
        {"PSF2 8x8", Psf2({.height = 8}, 256), "glyphs of 8x8, not 8x16"},
        {"PSF2 header past the end", Psf2({.header_bytes = 0xFFFFFFF0}, 256), "bad header size"},
        {"PSF2 header too small", Psf2({.header_bytes = 8}, 256), "bad header size"},
        {"PSF2 too few glyphs", Psf2({.glyphs = 255}, 255), "255 glyphs"},
        {"PSF2 absurd glyph count", Psf2({.glyphs = 0xFFFFFFFF}, 256), "4294967295 glyphs"},
        {"PSF2 many glyphs, few present", Psf2({.glyphs = 65536}, 256), "truncated"},
        {"PSF2 table announced, missing", Psf2({.flags = 1}, 256), "Unicode table"},
        {"PSF2 table with bad UTF-8", Append(Psf2({.flags = 1}, 256), {0xC3, 0x28, 0xFF}),
         "Unicode table"},
    };
    for (const RefusedFont& refused : refused_fonts) {
        SCOPED_TRACE(refused.what);
        const ConsoleFontResult result = ParsePsfFont(refused.bytes);
        EXPECT_FALSE(result.font);
        EXPECT_NE(result.error.find(refused.message_part), std::string::npos) << result.error;
    }
}

// A PSF2 font with a larger header than version 0 defines: the glyphs start where it says.
Bytes Psf2WithLongHeader() {
    // No glyphs are asked for here, because the 8 filler bytes that complete the 40-byte header
    // must come before them. A reader that assumed 32 bytes would find 0xEE in glyph 0's first row
    // instead of 0.
    Bytes data = Psf2({.header_bytes = 40}, 0);
    data.insert(data.end(), 8, 0xEE);
    AppendGlyphs(data, 256, 16);
    return data;
}

TEST(ConsoleFont, ReadsGlyphsInOrderWithoutATable) {
    // Two of these hold more glyphs than a byte can select; without a table, each code takes the
    // glyph of the same index and the surplus is ignored.
    const Bytes fonts[] = {Psf1(0, 16, 256), Psf1(1, 16, 512), Psf2({.glyphs = 300}, 300),
                           Psf2WithLongHeader()};
    for (const Bytes& data : fonts) {
        SCOPED_TRACE(data.size());
        const ConsoleFontResult result = ParsePsfFont(data);
        ASSERT_TRUE(result.font) << result.error;
        for (int code = 0; code < kGlyphCount; ++code) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                // The cast wraps as in AppendGlyphs: code 250, row 10 is 260, stored as 4.
                ASSERT_EQ(result.font->glyphs[code][row], uint8_t(code + row));
            }
        }
    }
}

// A PSF2 font whose glyphs stand in reverse code page 437 order, as its table says: glyph g
// shows the character of byte 255 - g. Glyph 0 also lists a sequence starting with 'A', which
// must not count as the glyph of 'A'.
TEST(ConsoleFont, ArrangesGlyphsByTheirUnicodeTable) {
    Bytes data = Psf2({.flags = 1}, 256);
    for (int glyph = 0; glyph < 256; ++glyph) {
        std::string characters;
        AppendUtf8(characters, Cp437ToUnicode(uint8_t(255 - glyph)));
        if (glyph == 0) {
            // 0xFE opens a sequence, here 'A' with a combining accent. The literal is split
            // because "\xFEA" would read as one hex escape. If the sequence counted, 'A' would get
            // glyph 0 instead of glyph 190 (255 - 65).
            characters += "\xFE"
                          "A\xCC\x81";
        }
        data.insert(data.end(), characters.begin(), characters.end());
        // 0xFF ends a glyph's entry, so it must follow the sequences too.
        data.push_back(0xFF);
    }
    const ConsoleFontResult result = ParsePsfFont(data);
    ASSERT_TRUE(result.font) << result.error;
    EXPECT_EQ(result.font->glyphs[0][0], 0); // byte 0 keeps glyph 0
    // Byte 0 is left out because the table would give it glyph 255. Checking the last row as well
    // shows that whole glyphs moved: code 1 has 254 in row 0 and 13 in row 15 (269 wrapped).
    for (int code = 1; code < kGlyphCount; ++code) {
        SCOPED_TRACE(code);
        ASSERT_EQ(result.font->glyphs[code][0], uint8_t(255 - code));
        ASSERT_EQ(result.font->glyphs[code][15], uint8_t(255 - code + 15));
    }
}

TEST(ConsoleFont, TheDebianFontHasTheVgaGlyphs) {
    const ConsoleFontResult result = LoadConsoleFont(kDefaultConsoleFontPath);
    if (!result.font) {
        GTEST_SKIP() << result.error;
    }
    const ConsoleFont& font = *result.font;
    const std::array<uint8_t, 16> blank{};
    std::array<uint8_t, 16> full;
    full.fill(0xFF);
    EXPECT_EQ(font.glyphs[0], blank);
    EXPECT_EQ(font.glyphs[' '], blank);
    // Line-drawing strokes must reach the cell's edge to join their neighbours: the horizontal one
    // fills all 8 pixels of row 7, and the vertical one starts in row 0 with 0x18, the two middle
    // pixels.
    EXPECT_EQ(font.glyphs[0xDB], full);    // █
    EXPECT_EQ(font.glyphs[0xC4][7], 0xFF); // ─
    EXPECT_EQ(font.glyphs[0xB3][0], 0x18); // │
    EXPECT_NE(font.glyphs['A'], blank);
    EXPECT_NE(font.glyphs['A'], font.glyphs['B']);
}

TEST(ConsoleFont, ReadsPlainFilesAndRefusesCutOrMissingOnes) {
    test::TempFolder folder;
    const Bytes plain = Psf1(0, 16, 256);
    folder.Write("plain.psf", std::string(plain.begin(), plain.end()));
    const ConsoleFontResult read = LoadConsoleFont((folder / "plain.psf").string());
    ASSERT_TRUE(read.font) << read.error;
    EXPECT_EQ(read.font->glyphs[65][1], 66);

    const std::string missing = (folder / "missing.psf.gz").string();
    const ConsoleFontResult absent = LoadConsoleFont(missing);
    EXPECT_FALSE(absent.font);
    // Position 0 means the message starts with the path, so the user learns which file failed.
    EXPECT_EQ(absent.error.find("console font " + missing + ": "), 0u) << absent.error;

    EXPECT_FALSE(LoadConsoleFont(folder.Path().string()).font); // a folder

    std::ifstream debian(kDefaultConsoleFontPath, std::ios::binary);
    const std::string compressed((std::istreambuf_iterator<char>(debian)), {});
    if (compressed.empty()) {
        GTEST_SKIP() << "no Debian console font to cut";
    }
    // Half of a gzip stream ends too early; what was unpacked up to there must not pass for a
    // font.
    folder.Write("cut.psf.gz", compressed.substr(0, compressed.size() / 2));
    const ConsoleFontResult cut = LoadConsoleFont((folder / "cut.psf.gz").string());
    EXPECT_FALSE(cut.font);
    EXPECT_FALSE(cut.error.empty());
}

} // namespace
} // namespace korvex
