#pragma once

// The text mode's 8x16 font, read from a Linux console font (PSF version 1 or 2, gzip-compressed
// or plain), as the VGA adapter holds it in its character generator: 256 glyphs in code page 437
// order, 16 rows of 8 pixels each.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvex {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kGlyphCount = 256;
inline constexpr const char* kDefaultConsoleFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

struct ConsoleFont {
    // One byte a row, the leftmost pixel in the highest bit; indexed by code page 437 byte.
    std::array<std::array<uint8_t, kGlyphHeight>, kGlyphCount> glyphs;
};

struct ConsoleFontResult {
    std::optional<ConsoleFont> font;
    std::string error; // why there is no font
};

// A font from the bytes of a PSF file. When the file has a Unicode table, each code page 437 byte
// gets the glyph listed for its character, so fonts in another order still read right; bytes
// without one (and fonts without a table) take the glyph at their own position.
ConsoleFontResult ParsePsfFont(std::span<const uint8_t> data);
// Reads a PSF file, gzip-compressed or plain.
ConsoleFontResult LoadConsoleFont(const std::string& path);
// The font named by KORVEX_FONT, else the Debian console font.
std::string ConsoleFontPath();
ConsoleFontResult LoadConsoleFontFromEnvironment();

} // namespace korvex
