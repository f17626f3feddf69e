#pragma once

// The input script (KORVEX_INPUT): one event a line, parsed whole before anything runs, so that a
// bad line stops the program before it draws anything.
//
//   move X Y                   the pointer to (X, Y) in the driver's coordinates
//   down [left|right|both]     press buttons (left when none is named); they stay down until up
//   up                         release all buttons
//   click X Y [left|right]     move, down, up
//   key K                      one key: a printable character, or ESC ENTER BACKSPACE TAB SPACE
//                              UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1 ... F10
//   type TEXT                  every character of the rest of the line as a key
//   wait N                     let N input polls pass
//   shot NAME                  write a shot of the screen as NAME.png (and .txt, .attr)
//
// Event, button and key names are case-insensitive; a single-character key keeps its case.
// Numbers are decimal, 0 to 2147483647. Blank lines are ignored and lines may end in CR LF.
// A line whose first non-blank character is '#' is a comment, and so is the rest of a line from
// a word that starts with '#' after the event's required arguments: `key #` is the key '#',
// `move 1 2 # go` a move with a comment, `down #` a left press. The text of `type` is the rest of
// the line after "type " exactly, '#' and trailing blanks included; it is UTF-8 and every
// character must exist in code page 437.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvex {

enum MouseButtonBits : uint8_t {
    kLeftButton = 1,
    kRightButton = 2,
    kBothButtons = 3,
};

struct MoveEvent {
    int32_t x;
    int32_t y;
    bool operator==(const MoveEvent&) const = default;
};
struct DownEvent {
    uint8_t buttons; // MouseButtonBits
    bool operator==(const DownEvent&) const = default;
};
struct UpEvent {
    bool operator==(const UpEvent&) const = default;
};
// A key as the keyboard buffer holds it: the character (code page 437) in the low byte, or 0
// there and the scan-code character of an extended key in the high byte.
struct KeyEvent {
    uint16_t code;
    bool operator==(const KeyEvent&) const = default;
};
struct WaitEvent {
    uint32_t polls;
    bool operator==(const WaitEvent&) const = default;
};
struct ShotEvent {
    std::string name;
    bool operator==(const ShotEvent&) const = default;
};

using InputEvent = std::variant<MoveEvent, DownEvent, UpEvent, KeyEvent, WaitEvent, ShotEvent>;

struct InputScriptError {
    int line; // from 1
    std::string message;
};

struct ParsedInputScript {
    std::vector<InputEvent> events;        // the whole script, when there is no error
    std::optional<InputScriptError> error; // the first bad line
};

ParsedInputScript ParseInputScript(std::string_view text);

// "KORVEX_INPUT line N: message", as the program prints it before it exits with status 2.
std::string FormatInputScriptError(const InputScriptError& error);

} // namespace korvex
