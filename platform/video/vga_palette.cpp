#include "platform/video/vga_palette.h"

#include <array>

namespace korvex {

namespace {

// The default palette is given by the BIOS in 6-bit DAC values: 16 EGA colours, 16 greys, then
// three blocks of 72 (high, medium and low intensity), each three saturation levels of a
// 24-step hue circle, and 8 black entries.
constexpr std::array<std::array<uint8_t, 3>, 16> kEgaColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0x2A},
    {0x00, 0x2A, 0x00},
    {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00},
    {0x2A, 0x00, 0x2A},
    {0x2A, 0x15, 0x00},
    {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15},
    {0x15, 0x15, 0x3F},
    {0x15, 0x3F, 0x15},
    {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15},
    {0x3F, 0x15, 0x3F},
    {0x3F, 0x3F, 0x15},
    {0x3F, 0x3F, 0x3F},
}};
constexpr std::array<uint8_t, 16> kGreys = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                            0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
// For each intensity block and saturation: the five levels a channel takes round the hue circle.
constexpr std::array<std::array<std::array<uint8_t, 5>, 3>, 3> kLevels = {{
    {{{0x00, 0x10, 0x1F, 0x2F, 0x3F},
      {0x1F, 0x27, 0x2F, 0x37, 0x3F},
      {0x2D, 0x31, 0x36, 0x3A, 0x3F}}},
    {{{0x00, 0x07, 0x0E, 0x15, 0x1C},
      {0x0E, 0x11, 0x15, 0x18, 0x1C},
      {0x14, 0x16, 0x18, 0x1A, 0x1C}}},
    {{{0x00, 0x04, 0x08, 0x0C, 0x10},
      {0x08, 0x0A, 0x0C, 0x0E, 0x10},
      {0x0B, 0x0C, 0x0D, 0x0F, 0x10}}},
}};

uint8_t Expand(uint8_t six_bit) {
    return static_cast<uint8_t>((six_bit << 2) | (six_bit >> 4));
}

// The level index (0 = lowest, 4 = highest) of red, green and blue at step h of the hue circle,
// which starts at blue and runs through magenta, red, yellow, green and cyan.
std::array<int, 3> HueSteps(int h) {
    auto up = [](int k) { return k; };
    auto down = [](int k) { return 4 - k; };
    int k = h % 4;
    switch (h / 4) {
    case 0:
        return {up(k), 0, 4};
    case 1:
        return {4, 0, down(k)};
    case 2:
        return {4, up(k), 0};
    case 3:
        return {down(k), 4, 0};
    case 4:
        return {0, 4, up(k)};
    default:
        return {0, down(k), 4};
    }
}

} // namespace

void LoadDefaultPalette(uint8_t (&palette)[256][3]) {
    int index = 0;
    for (const auto& colour : kEgaColours) {
        for (int c = 0; c < 3; ++c) {
            palette[index][c] = Expand(colour[c]);
        }
        ++index;
    }
    for (uint8_t grey : kGreys) {
        palette[index][0] = palette[index][1] = palette[index][2] = Expand(grey);
        ++index;
    }
    for (const auto& block : kLevels) {
        for (const auto& levels : block) {
            for (int h = 0; h < 24; ++h) {
                auto steps = HueSteps(h);
                for (int c = 0; c < 3; ++c) {
                    palette[index][c] = Expand(levels[steps[c]]);
                }
                ++index;
            }
        }
    }
    for (; index < 256; ++index) {
        palette[index][0] = palette[index][1] = palette[index][2] = 0;
    }
}

} // namespace korvex
