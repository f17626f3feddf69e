// The menu setup's text entry field: refused characters, the 99-character limit, the 20 shown
// characters and Backspace.
#include "server/menus/text_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

const std::string kBackspace = "\b", kEnter = "\r", kEsc = "\x1b";
const std::string kUpArrow = std::string("\0H", 2);

// Keys fed one after another to a fresh field; the text afterwards and how the field ended.
struct Typed {
    std::string text;
    TextEntryStep::End end = TextEntryStep::End::No;
    TextEntryStep last;
};

Typed Type(const std::vector<std::string>& keys, int limit = 100) {
    TextEntryState state;
    state.limit = limit;
    Typed typed;
    for (const std::string& key : keys) {
        typed.last = TextEntryKey(state, key);
        if (typed.last.end != TextEntryStep::End::No) {
            typed.end = typed.last.end;
            break;
        }
    }
    typed.text = state.text;
    return typed;
}

std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) {
        keys.emplace_back(1, c);
    }
    return keys;
}

TEST(TextEntryField, RefusesTheQuoteTheOperatorsAndTheDegreeSign) {
    const std::string refused = "\"+-*<>|!$%&()=?'#^\xF8";
    for (char c : refused) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c)));
        EXPECT_TRUE(RefusedInTextEntry(c));
        EXPECT_EQ(Type({"a", std::string(1, c), "b"}).text, "ab");
    }
    // Comma, full stop, colon, backslash, blank, a Tab and other letters are taken as typed.
    const std::string accepted = ",.:\\ \tAz09_~@\x84";
    for (char c : accepted) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c)));
        EXPECT_FALSE(RefusedInTextEntry(c));
        EXPECT_EQ(Type({std::string(1, c)}).text, std::string(1, c));
    }
}

TEST(TextEntryField, KeysThatEndTheFieldOrAreIgnored) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string text;
        TextEntryStep::End end;
    };
    const Case cases[] = {
        {"Enter returns the text", {"a", "b", kEnter}, "ab", TextEntryStep::End::Enter},
        {"Enter on an empty field", {kEnter}, "", TextEntryStep::End::Enter},
        {"Esc ends at once", {"a", kEsc, "b"}, "a", TextEntryStep::End::Escape},
        {"an extended key is ignored", {"a", kUpArrow, "b"}, "ab", TextEntryStep::End::No},
        {"no key waiting", {"", "a", ""}, "a", TextEntryStep::End::No},
        {"Backspace removes the last", {"a", "b", kBackspace}, "a", TextEntryStep::End::No},
        {"Backspace on empty is ignored", {kBackspace, kBackspace}, "", TextEntryStep::End::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Typed typed = Type(c.keys);
        EXPECT_EQ(typed.text, c.text);
        EXPECT_EQ(typed.end, c.end);
    }
}

TEST(TextEntryField, StopsGrowingOneShortOfTheLimit) {
    const std::string hundred(100, 'x');
    EXPECT_EQ(Type(Keys(hundred)).text.size(), 99u);
    EXPECT_EQ(Type(Keys(hundred), 10).text.size(), 9u);
    // After a Backspace at the limit one more character fits again.
    std::vector<std::string> keys = Keys(std::string(99, 'x'));
    keys.push_back(kBackspace);
    keys.push_back("y");
    keys.push_back("z");
    EXPECT_EQ(Type(keys).text, std::string(98, 'x') + "y");
}

TEST(TextEntryField, ShowsTheLastTwentyCharacters) {
    EXPECT_EQ(VisiblePart("short"), "short");
    EXPECT_EQ(VisiblePart("abcdefghijklmnopqrstuvwxy"), "fghijklmnopqrstuvwxy");

    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::optional<std::string> erase, draw;
        bool clear_strip;
    };
    const std::string twenty = "abcdefghijklmnopqrst";
    std::vector<std::string> to_21 = Keys(twenty + "u");
    std::vector<std::string> back_to_20 = to_21;
    back_to_20.push_back(kBackspace);
    std::vector<std::string> back_to_21 = Keys(twenty + "uv");
    back_to_21.push_back(kBackspace);
    std::vector<std::string> refused_at_21 = to_21;
    refused_at_21.push_back("-");
    const Case cases[] = {
        // Up to 20 characters a new one is drawn over the old text, which it extends.
        {"the 20th", Keys(twenty), std::nullopt, twenty, false},
        // From the 21st the old shown part is drawn over in the field's colour first.
        {"the 21st", to_21, twenty, "bcdefghijklmnopqrstu", false},
        // Backspace clears the strip; from 21 to 20 nothing more is erased.
        {"back to 20", back_to_20, std::nullopt, twenty, true},
        {"back to 21", back_to_21, "cdefghijklmnopqrstuv", "bcdefghijklmnopqrstu", true},
        // A key that changes nothing draws nothing.
        {"a refused key", refused_at_21, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextEntryStep step = Type(c.keys).last;
        EXPECT_EQ(step.erase, c.erase);
        EXPECT_EQ(step.draw, c.draw);
        EXPECT_EQ(step.clear_strip, c.clear_strip);
    }
}

} // namespace
} // namespace korvex
