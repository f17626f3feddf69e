#include "server/menus/text_entry.h"

#include "platform/machine.h"
#include "server/zul.h"

namespace korvex {

namespace {

constexpr char kBackspace = 8, kEnter = 13, kEscape = 27;
constexpr char kDegreeSign = static_cast<char>(248); // code page 437
constexpr std::string_view kRefused = "\"+-*<>|!$%&()=?'#^";
constexpr int kShownColour = 12, kFieldColour = 7;
constexpr int kStripWidth = 100, kStripHeight = 6;

// Backspace, Enter, Esc, an extended key or a character to append; false when the key ends the
// field.
bool TakeKey(TextEntryState& state, std::string_view key, TextEntryStep& step) {
    if (key.size() != 1) {
        return true; // no key, or an extended key (code 0 and a scan code)
    }
    const char c = key[0];
    if (c == kBackspace) {
        if (!state.text.empty()) {
            step.clear_strip = true;
            state.text.pop_back();
        }
        return true;
    }
    if (c == kEscape) {
        step.end = TextEntryStep::End::Escape;
        return false;
    }
    if (c == kEnter) {
        step.end = TextEntryStep::End::Enter;
        return false;
    }
    if (static_cast<int>(state.text.size()) < state.limit - 1 && !RefusedInTextEntry(c)) {
        state.text += c;
    }
    return true;
}

} // namespace

bool RefusedInTextEntry(char c) {
    return c == kDegreeSign || kRefused.find(c) != std::string_view::npos;
}

std::string VisiblePart(std::string_view text) {
    const size_t from = text.size() > kTextEntryVisible ? text.size() - kTextEntryVisible : 0;
    return std::string(text.substr(from));
}

TextEntryStep TextEntryKey(TextEntryState& state, std::string_view key) {
    TextEntryStep step;
    if (!TakeKey(state, key, step) || state.last_drawn == state.text) {
        return step;
    }
    // While the text fits the shown 20 characters an appended character extends what is there;
    // beyond that the shown part shifts, and the old one is drawn over in the field's colour.
    if (state.text.size() > kTextEntryVisible && state.last_drawn) {
        step.erase = VisiblePart(*state.last_drawn);
    }
    step.draw = VisiblePart(state.text);
    state.last_drawn = state.text;
    return step;
}

std::string TextEntryField(Zul& zul, int x, int y, int limit) {
    TextEntryState state;
    state.limit = limit;
    for (;;) {
        const TextEntryStep step = TextEntryKey(state, zul.machine.ReadKey());
        if (step.end == TextEntryStep::End::Escape) {
            return std::string(kEscapeAnswer);
        }
        if (step.end == TextEntryStep::End::Enter) {
            return state.text;
        }
        if (step.clear_strip) {
            zul.screen.FillBox(x, y, x + kStripWidth, y + kStripHeight, kFieldColour);
        }
        if (step.erase) {
            zul.font.DrawText(zul.screen, *step.erase, x, y, kFieldColour);
        }
        if (step.draw) {
            zul.font.DrawText(zul.screen, *step.draw, x, y, kShownColour);
        }
    }
}

} // namespace korvex
