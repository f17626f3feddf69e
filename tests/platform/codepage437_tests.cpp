/*
 * Checks the conversion between code page 437 bytes and UTF-8 in both directions, with a glyph
 * table one way and a round trip of the byte values back. Malformed UTF-8 and characters the code
 * page lacks must be refused.
 */
#include "platform/video/codepage437.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

struct Glyph {
    uint8_t code;
    const char* utf8;
};

const Glyph kGlyphs[] = {
    {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x0D, "♪"}, {0x1F, "▼"}, {0x20, " "},
    {0x41, "A"}, {0x7E, "~"}, {0x7F, "⌂"}, {0x81, "ü"}, {0x84, "ä"}, {0x8E, "Ä"}, {0x94, "ö"},
    {0x99, "Ö"}, {0x9A, "Ü"}, {0xE1, "ß"}, {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"},
    {0xDA, "┌"}, {0xDB, "█"}, {0xE6, "µ"}, {0xF8, "°"}, {0xFD, "²"}, {0xFE, "■"}, {0xFF, "\u00A0"},
};

TEST(CodePage437, ShowsEachByteAsItsGlyph) {
    for (const Glyph& glyph : kGlyphs) {
        SCOPED_TRACE(glyph.code);
        // The count of 1 makes a one-byte string even for code 0, which a C string would take as
        // its end.
        EXPECT_EQ(Cp437ToUtf8(std::string(1, char(glyph.code))), glyph.utf8);
    }
}

TEST(CodePage437, EveryByteButZeroComesBackFromItsGlyph) {
    std::string all;
    // Byte 0 is shown as a blank, just as 20h is, so the way back could not tell the two apart.
    for (int code = 1; code < 256; ++code) {
        all += char(code);
    }
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
    // ASCII control characters stand for themselves as well as their glyphs.
    EXPECT_EQ(Utf8ToCp437("\t\r"), "\t\r");
}

TEST(CodePage437, RefusesMalformedTextAndCharactersItLacks) {
    const char* const refused_texts[] = {
        "\xC3",             // cut short
        "\xC0\xAF",         // overlong '/'
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\x80",             // a lone continuation byte
        "€",                // not in code page 437
        "日本",
    };
    for (const char* text : refused_texts) {
        SCOPED_TRACE(text);
        // The valid "ok" in front shows that one bad character refuses the whole text, not just
        // the rest of it.
        EXPECT_FALSE(Utf8ToCp437(std::string("ok") + text));
    }
}

} // namespace
} // namespace korvex
