#pragma once

// Code page 437, the PC's character set, and its way to and from Unicode. Every byte has a glyph:
// 1 to 31 and 127 show the symbols the VGA font draws for them (☺ ☻ ♥ ... ⌂), 128 to 255 the
// letters, box-drawing characters and symbols; 0 shows as a blank.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// The character a code page 437 byte shows.
char32_t Cp437ToUnicode(uint8_t code);
// The code page 437 byte of a character: ASCII stands for itself (control codes included), every
// other character for the byte whose glyph it is. Empty when code page 437 has no such character.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

// UTF-8 text of code page 437 bytes, as they show on the screen.
std::string Cp437ToUtf8(std::string_view cp437);
// Code page 437 bytes of UTF-8 text; empty when the text is malformed or holds a character that
// code page 437 lacks.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

struct Utf8Character {
    char32_t character;
    size_t length; // bytes taken from the text
};
// The first character of UTF-8 text; empty when the text is empty or does not start with a
// well-formed sequence (overlong forms, surrogates and values past U+10FFFF are malformed).
std::optional<Utf8Character> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t character);

} // namespace korvex
