#pragma once

// The text entry field of the menu setup's questions: keys read one by one until Enter or Esc,
// at most limit - 1 characters, a few characters refused, only the last 20 characters shown in
// light red, Backspace clearing the field's strip.

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

struct Zul;

// What the field returns for Esc: the one-character string of code 27.
inline constexpr std::string_view kEscapeAnswer = "\x1b";
inline constexpr int kTextEntryVisible = 20;

struct TextEntryState {
    int limit = 100;
    std::string text;                      // typed so far
    std::optional<std::string> last_drawn; // none before the first drawing
};

// What one key does to the field, and what must be drawn for it (in this order).
struct TextEntryStep {
    enum class End { No, Enter, Escape } end = End::No;
    bool clear_strip = false;         // Backspace: the strip from x to x + 100 filled with 7
    std::optional<std::string> erase; // drawn in 7 over the shown text
    std::optional<std::string> draw;  // drawn in 12
};

// The double quote and the characters of "+-*<>|!$%&()=?'#^" and the degree sign (code 248).
bool RefusedInTextEntry(char c);
// The last 20 characters of the text.
std::string VisiblePart(std::string_view text);
// One pass of the field with the key read ("" when none waited).
TextEntryStep TextEntryKey(TextEntryState& state, std::string_view key);

// Runs the field at (x, y) until Enter (the text) or Esc (kEscapeAnswer).
std::string TextEntryField(Zul& zul, int x, int y, int limit);

} // namespace korvex
