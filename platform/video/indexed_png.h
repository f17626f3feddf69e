#pragma once

// Indexed (palette) PNG pictures, 8 bits a pixel, as the shots are written: each pixel's value is
// its colour number, and the palette travels with the picture.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;                 // row after row, a colour number each
    std::vector<std::array<uint8_t, 3>> palette; // red, green, blue; 1 to 256 entries
};

// The bytes of an 8-bit indexed PNG file, its palette filled up to 256 entries with black; empty
// when the picture is malformed (pixels and size disagree, no palette or more than 256 entries, a
// pixel past the palette).
std::optional<std::vector<uint8_t>> EncodeIndexedPng(const IndexedImage& image);
// Reads an 8-bit indexed PNG back; empty for any other kind of PNG, or a file that is not one.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

} // namespace korvex
