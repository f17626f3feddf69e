#pragma once

// The keyboard's type-ahead buffer. A key is its character in the low byte, or 0 there and the
// scan-code character of an extended key in the high byte, as the BIOS hands them out.

#include "platform/console/console_layout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvex {

inline constexpr uint16_t ExtendedKey(char scan) {
    return static_cast<uint16_t>(static_cast<uint8_t>(scan) << 8);
}

// False when the buffer is full (the key is dropped, as the BIOS beeps and drops it).
bool PushKey(KeyboardState& keyboard, uint16_t key);
std::optional<uint16_t> TakeKey(KeyboardState& keyboard);
bool KeyWaiting(const KeyboardState& keyboard);
// The key as a program reads it: one character, or "\0" followed by the scan code.
std::string KeyText(uint16_t key);

} // namespace korvex
