#pragma once

#include <cstdint>

namespace korvex {

// The VGA adapter's default 256-colour palette, as 8-bit red, green and blue.
void LoadDefaultPalette(uint8_t (&palette)[256][3]);

} // namespace korvex
