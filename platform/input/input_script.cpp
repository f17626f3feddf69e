/*
 * Turns the text of an input script into a list of events, or into one error with its line number.
 * ParseInputScript cuts the text into lines, and ParseLine skips blank and comment lines and hands
 * "type" lines to ParseTypedText with their blanks intact. Other lines are split into words,
 * looked up in kEvents, checked for their argument count and passed to that event's parser. The
 * parsers append to one shared list and return a message on failure, upon which the whole list is
 * dropped. Words are views into the script, so its text must stay alive while it is parsed.
 */
#include "platform/input/input_script.h"

#include "platform/input/keyboard.h"
#include "platform/video/codepage437.h"
#include "platform/video/shots.h"

#include <array>
#include <charconv>
#include <limits>

namespace korvex {
namespace {

using Words = std::vector<std::string_view>;
using Events = std::vector<InputEvent>;
// A message when the line is bad, nothing when its events were appended.
using LineError = std::optional<std::string>;

struct KeyName {
    std::string_view name;
    uint16_t code;
};
// Names need at least two characters, because KeyCode takes a single character as itself before it
// looks here. The space bar needs a name since blanks separate words. The array size must follow
// the number of entries.
constexpr std::array<KeyName, 25> kKeyNames = {{
    {"esc", NamedKeyCode(NamedKey::Escape)},
    {"enter", NamedKeyCode(NamedKey::Enter)},
    {"backspace", NamedKeyCode(NamedKey::Backspace)},
    {"tab", NamedKeyCode(NamedKey::Tab)},
    {"space", 32},
    {"up", NamedKeyCode(NamedKey::Up)},
    {"down", NamedKeyCode(NamedKey::Down)},
    {"left", NamedKeyCode(NamedKey::Left)},
    {"right", NamedKeyCode(NamedKey::Right)},
    {"home", NamedKeyCode(NamedKey::Home)},
    {"end", NamedKeyCode(NamedKey::End)},
    {"pgup", NamedKeyCode(NamedKey::PageUp)},
    {"pgdn", NamedKeyCode(NamedKey::PageDown)},
    {"ins", NamedKeyCode(NamedKey::Insert)},
    {"del", NamedKeyCode(NamedKey::Delete)},
    {"f1", NamedKeyCode(NamedKey::F1)},
    {"f2", NamedKeyCode(NamedKey::F2)},
    {"f3", NamedKeyCode(NamedKey::F3)},
    {"f4", NamedKeyCode(NamedKey::F4)},
    {"f5", NamedKeyCode(NamedKey::F5)},
    {"f6", NamedKeyCode(NamedKey::F6)},
    {"f7", NamedKeyCode(NamedKey::F7)},
    {"f8", NamedKeyCode(NamedKey::F8)},
    {"f9", NamedKeyCode(NamedKey::F9)},
    {"f10", NamedKeyCode(NamedKey::F10)},
}};

struct ButtonName {
    std::string_view name;
    uint8_t buttons;
};
constexpr ButtonName kButtonNames[] = {
    {"left", kLeftButton}, {"right", kRightButton}, {"both", kBothButtons}};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A word as a message shows it: quoted, control bytes escaped, long words cut.
std::string Quote(std::string_view word) {
    constexpr size_t kShown = 40;
    std::string out = "\"";
    for (const char c : word.substr(0, kShown)) {
        // Where char is signed, bytes from 0x80 on would be negative, pass for control bytes and
        // index kHex out of range. As unsigned they are copied unchanged, while 0x1B becomes \x1B.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    out += word.size() > kShown ? "...\"" : "\"";
    return out;
}

Words SplitWords(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        // Blanks at the end of the line leave nothing between start and i, so no empty word is
        // stored. Arguments relies on this when it calls front().
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

LineError ParseNumber(std::string_view word, int32_t& value) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const char* end = word.data() + word.size();
    // from_chars alone would accept "-5"; this check keeps signs out. "12x" fails here too, and
    // 2147483648 fails by its range error.
    const bool digits_only = word.find_first_not_of("0123456789") == std::string_view::npos;
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (!digits_only || error != std::errc() || ptr != end) {
        return "bad number " + Quote(word) + ": expected a whole number from 0 to " +
               std::to_string(kMax);
    }
    return std::nullopt;
}

// Without a word at `index` the button is the left one. `allowed_up_to` is compared as a number,
// so refusing "both" for a click relies on kBothButtons being greater than kRightButton.
LineError ParseButtons(const Words& args, size_t index, uint8_t allowed_up_to, uint8_t& buttons) {
    buttons = kLeftButton;
    if (index >= args.size()) {
        return std::nullopt;
    }
    for (const ButtonName& button : kButtonNames) {
        if (button.buttons <= allowed_up_to && EqualsIgnoringCase(args[index], button.name)) {
            buttons = button.buttons;
            return std::nullopt;
        }
    }
    return "bad button " + Quote(args[index]) +
           (allowed_up_to == kBothButtons ? ": expected left, right or both"
                                          : ": expected left or right");
}

// args[0] and args[1] exist because ParseWords has checked the count against kEvents. Both numbers
// are parsed before the event is appended, so a bad Y leaves no half-made move.
LineError ParseMove(const Words& args, Events& out) {
    MoveEvent move{};
    if (LineError error = ParseNumber(args[0], move.x)) {
        return error;
    }
    if (LineError error = ParseNumber(args[1], move.y)) {
        return error;
    }
    out.push_back(move);
    return std::nullopt;
}

LineError ParseDown(const Words& args, Events& out) {
    DownEvent down{};
    if (LineError error = ParseButtons(args, 0, kBothButtons, down.buttons)) {
        return error;
    }
    out.push_back(down);
    return std::nullopt;
}

LineError ParseUp(const Words&, Events& out) {
    out.push_back(UpEvent{});
    return std::nullopt;
}

LineError ParseClick(const Words& args, Events& out) {
    DownEvent down{};
    // The button is the third word but is checked first, before ParseMove appends its event. A
    // good click becomes three events: move, down, up.
    if (LineError error = ParseButtons(args, 2, kRightButton, down.buttons)) {
        return error;
    }
    if (LineError error = ParseMove(args, out)) {
        return error;
    }
    out.push_back(down);
    out.push_back(UpEvent{});
    return std::nullopt;
}

// A word that is one whole UTF-8 character stands for itself, as "a" gives 97; longer words are
// looked up by name, so "up" is the arrow key.
std::optional<uint16_t> KeyCode(std::string_view word) {
    const std::optional<Utf8Character> first = DecodeUtf8(word);
    if (first && first->length == word.size()) {
        const std::optional<uint8_t> code = UnicodeToCp437(first->character);
        const bool printable = first->character > U' ' && first->character != 0x7F;
        // Control characters, characters outside code page 437 and code 0 are refused here without
        // a try at the names.
        if (printable && code && *code != 0) {
            return *code;
        }
        return std::nullopt;
    }
    for (const KeyName& key : kKeyNames) {
        if (EqualsIgnoringCase(word, key.name)) {
            return key.code;
        }
    }
    return std::nullopt;
}

LineError ParseKey(const Words& args, Events& out) {
    const std::optional<uint16_t> code = KeyCode(args[0]);
    if (!code) {
        return "unknown key " + Quote(args[0]);
    }
    out.push_back(KeyEvent{*code});
    return std::nullopt;
}

LineError ParseWait(const Words& args, Events& out) {
    int32_t polls = 0;
    if (LineError error = ParseNumber(args[0], polls)) {
        return error;
    }
    // The cast cannot change the value, since ParseNumber lets no negative number through.
    out.push_back(WaitEvent{static_cast<uint32_t>(polls)});
    return std::nullopt;
}

LineError ParseShot(const Words& args, Events& out) {
    if (!IsSafeShotName(args[0])) {
        return "bad shot name " + Quote(args[0]) +
               ": use up to 64 letters, digits, '-', '_' and '.', not starting with '.'";
    }
    // Copies the name, because the word is a view that ends with the script text.
    out.push_back(ShotEvent{std::string(args[0])});
    return std::nullopt;
}

// Gives one key event per character, not per byte. A failure halfway leaves the earlier events in
// the list; ParseInputScript clears them.
LineError ParseTypedText(std::string_view text, Events& out) {
    if (text.empty()) {
        return "type needs text: type TEXT";
    }
    while (!text.empty()) {
        const std::optional<Utf8Character> decoded = DecodeUtf8(text);
        if (!decoded) {
            return "type: the text is not well-formed UTF-8";
        }
        const std::optional<uint8_t> code = UnicodeToCp437(decoded->character);
        if (!code || *code == 0) {
            return "type: " + Quote(text.substr(0, decoded->length)) +
                   " has no character in code page 437";
        }
        out.push_back(KeyEvent{*code});
        text.remove_prefix(decoded->length);
    }
    return std::nullopt;
}

// `required` and `optional` are the argument counts that ParseWords enforces, and `parse` indexes
// its arguments relying on them, so a change to one needs a look at the other.
struct EventSyntax {
    std::string_view name;
    size_t required;
    size_t optional;
    LineError (*parse)(const Words& args, Events& out);
    std::string_view usage;
};
// "type" is missing here because its text must not be split into words; ParseLine handles it
// before the lookup.
constexpr EventSyntax kEvents[] = {
    {"move", 2, 0, ParseMove, "move X Y"},
    {"down", 0, 1, ParseDown, "down [left|right|both]"},
    {"up", 0, 0, ParseUp, "up"},
    {"click", 2, 1, ParseClick, "click X Y [left|right]"},
    {"key", 1, 0, ParseKey, "key K"},
    {"wait", 1, 0, ParseWait, "wait N"},
    {"shot", 1, 0, ParseShot, "shot NAME"},
};

const EventSyntax* FindEvent(std::string_view name) {
    for (const EventSyntax& event : kEvents) {
        if (EqualsIgnoringCase(name, event.name)) {
            return &event;
        }
    }
    return nullptr;
}

// The arguments of an event, without a trailing comment: a word that starts with '#' begins one
// once the required arguments have been taken.
Words Arguments(const Words& words, const EventSyntax& event) {
    Words args(words.begin() + 1, words.end());
    // Starting at `required` lets '#' itself be an argument: "key #" presses that key, while in
    // "click 10 20 # start" the comment begins at the third argument. For "down #x" it begins at
    // once, and the left button is used.
    for (size_t i = event.required; i < args.size(); ++i) {
        if (args[i].front() == '#') {
            args.resize(i);
            break;
        }
    }
    return args;
}

// `words` must not be empty; ParseLine ensures this by passing only lines with a character that is
// not blank.
LineError ParseWords(const Words& words, Events& out) {
    const EventSyntax* event = FindEvent(words[0]);
    if (event == nullptr) {
        return "unknown event " + Quote(words[0]);
    }
    const Words args = Arguments(words, *event);
    if (args.size() < event->required) {
        return "missing argument: " + std::string(event->usage);
    }
    if (args.size() > event->required + event->optional) {
        // Names the first word too many: "move 1 2 3" has two required and no optional arguments,
        // so index 2 shows "3".
        return "unexpected " + Quote(args[event->required + event->optional]) + ": " +
               std::string(event->usage);
    }
    return event->parse(args, out);
}

LineError ParseLine(std::string_view line, Events& out) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') {
        return std::nullopt;
    }
    line.remove_prefix(start);
    constexpr std::string_view kType = "type";
    // The word must end after "type", so "typed" goes on to the event lookup and is refused there
    // as unknown.
    const bool is_type = line.size() >= kType.size() &&
                         EqualsIgnoringCase(line.substr(0, kType.size()), kType) &&
                         (line.size() == kType.size() || IsBlank(line[kType.size()]));
    if (is_type) {
        // Drops exactly one blank after the word; further blanks and any '#' are typed. For "type"
        // alone, min keeps the start at 4 instead of 5, past the end, and the text is empty.
        const std::string_view text = line.substr(std::min(line.size(), kType.size() + 1));
        return ParseTypedText(text, out);
    }
    return ParseWords(SplitWords(line), out);
}

} // namespace

ParsedInputScript ParseInputScript(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word and make its event unknown.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    ParsedInputScript script;
    int line_number = 0;
    while (!text.empty()) {
        // Blank and comment lines count as well, so the number matches what an editor shows.
        ++line_number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Moves past the LF, or to the end when the last line has none. A final LF starts no
        // further line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (LineError error = ParseLine(line, script.events)) {
            // A script is taken whole or not at all: events from earlier good lines go too, and
            // parsing stops at the first error.
            script.events.clear();
            script.error = InputScriptError{line_number, std::move(*error)};
            return script;
        }
    }
    return script;
}

std::string FormatInputScriptError(const InputScriptError& error) {
    return "KORVEX_INPUT line " + std::to_string(error.line) + ": " + error.message;
}

} // namespace korvex
