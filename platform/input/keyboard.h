#pragma once

// The keyboard's type-ahead buffer. A key is its character in the low byte, or 0 there and the
// scan-code character of an extended key in the high byte, as the BIOS hands them out.

#include "platform/console/console_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvex {

inline constexpr uint16_t ExtendedKey(char scan) {
    return static_cast<uint16_t>(static_cast<uint8_t>(scan) << 8);
}

// The keys that give a key code without being a printable character: the one list that the input
// script, the window's keyboard and the terminal bridge name them by.
enum class NamedKey {
    Enter,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

// Indexed by NamedKey, in its order. The scan codes are the BIOS's for the extended keys.
inline constexpr uint16_t kNamedKeyCodes[] = {
    13,
    27,
    8,
    9,
    ExtendedKey('H'),
    ExtendedKey('P'),
    ExtendedKey('K'),
    ExtendedKey('M'),
    ExtendedKey('G'),
    ExtendedKey('O'),
    ExtendedKey('I'),
    ExtendedKey('Q'),
    ExtendedKey('R'),
    ExtendedKey('S'),
    ExtendedKey(';'),
    ExtendedKey('<'),
    ExtendedKey('='),
    ExtendedKey('>'),
    ExtendedKey('?'),
    ExtendedKey('@'),
    ExtendedKey('A'),
    ExtendedKey('B'),
    ExtendedKey('C'),
    ExtendedKey('D'),
};
static_assert(sizeof kNamedKeyCodes / sizeof kNamedKeyCodes[0] ==
              static_cast<size_t>(NamedKey::F10) + 1);

// The key as the keyboard buffer holds it.
inline constexpr uint16_t NamedKeyCode(NamedKey key) {
    return kNamedKeyCodes[static_cast<size_t>(key)];
}

// False when the buffer is full (the key is dropped, as the BIOS beeps and drops it).
bool PushKey(KeyboardState& keyboard, uint16_t key);
std::optional<uint16_t> TakeKey(KeyboardState& keyboard);
bool KeyWaiting(const KeyboardState& keyboard);
// The key as a program reads it: one character, or "\0" followed by the scan code.
std::string KeyText(uint16_t key);

} // namespace korvex
