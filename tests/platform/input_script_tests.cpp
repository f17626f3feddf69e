/*
 * Gives script text to ParseInputScript and compares either the events it yields or the error it
 * reports. Accepted and refused lines stand in tables, so a new rule of the script language is
 * tested by adding a row. Two helpers turn events into text and key codes into events, which keeps
 * failures readable and the tables short. The error tests also fix the exact wording and the line
 * number, and that a script with a bad line yields no events at all.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using Events = std::vector<InputEvent>;

// Keys without a character carry their scan code in the high byte and zero in the low one: 'H' is
// 0x48, so the up arrow is 0x4800. The step through uint8_t keeps a negative char from filling the
// upper bits.
constexpr uint16_t Scan(char scan) {
    return static_cast<uint16_t>(static_cast<uint8_t>(scan) << 8);
}

// std::visit needs an overload for every kind of event, so a new kind stops this from compiling
// until it has a text here.
std::string Describe(const InputEvent& event) {
    struct Visitor {
        std::string operator()(const MoveEvent& e) const {
            return "move " + std::to_string(e.x) + " " + std::to_string(e.y);
        }
        std::string operator()(const DownEvent& e) const {
            return "down " + std::to_string(e.buttons);
        }
        std::string operator()(const UpEvent&) const { return "up"; }
        std::string operator()(const KeyEvent& e) const { return "key " + std::to_string(e.code); }
        std::string operator()(const WaitEvent& e) const {
            return "wait " + std::to_string(e.polls);
        }
        std::string operator()(const ShotEvent& e) const { return "shot " + e.name; }
    };
    return std::visit(Visitor{}, event);
}

// Each event ends in a semicolon and a space, the last one too: the events of "type ab" read "key
// 97; key 98; ".
std::string Describe(const Events& events) {
    std::string out;
    for (const InputEvent& event : events) {
        out += Describe(event) + "; ";
    }
    return out;
}

// One event for each code, in the order given. A code is either a character in code page 437, such
// as 0x84 for ä, or a value from Scan.
Events Keys(std::initializer_list<uint16_t> codes) {
    Events events;
    for (const uint16_t code : codes) {
        events.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{code});
    }
    return events;
}

// An empty event list means that the line is accepted and does nothing, as a comment or a blank
// line does; it does not stand for an error.
struct GoodLine {
    const char* line;
    Events events;
};

// Two rules about spaces and # are easy to break. A # that starts a word opens a comment, except
// where an argument is still needed, so in "key # # the hash key" the first is the key and the
// second the comment. After type, one space is the separator and all the rest is text: "type  x  "
// gives a space, x and two spaces, and a # there is typed.
const GoodLine kGoodLines[] = {
    {"move 10 20", {MoveEvent{10, 20}}},
    {"move 0 2147483647", {MoveEvent{0, 2147483647}}},
    {"  move\t3   4  ", {MoveEvent{3, 4}}},
    {"MOVE 007 8", {MoveEvent{7, 8}}},
    {"down", {DownEvent{kLeftButton}}},
    {"down left", {DownEvent{kLeftButton}}},
    {"down right", {DownEvent{kRightButton}}},
    {"Down BOTH", {DownEvent{kBothButtons}}},
    {"up", {UpEvent{}}},
    {"click 5 6", {MoveEvent{5, 6}, DownEvent{kLeftButton}, UpEvent{}}},
    {"click 5 6 right", {MoveEvent{5, 6}, DownEvent{kRightButton}, UpEvent{}}},
    {"key a", Keys({'a'})},
    {"key A", Keys({'A'})},
    {"key F", Keys({'F'})},
    {"key #", Keys({'#'})},
    {"key ä", Keys({0x84})},
    {"key ß", Keys({0xE1})},
    {"key ENTER", Keys({13})},
    {"key esc", Keys({27})},
    {"key Backspace", Keys({8})},
    {"key tab", Keys({9})},
    {"key space", Keys({32})},
    {"key up", Keys({Scan('H')})},
    {"key down", Keys({Scan('P')})},
    {"key left", Keys({Scan('K')})},
    {"key right", Keys({Scan('M')})},
    {"key home", Keys({Scan('G')})},
    {"key end", Keys({Scan('O')})},
    {"key PgUp", Keys({Scan('I')})},
    {"key pgdn", Keys({Scan('Q')})},
    {"key ins", Keys({Scan('R')})},
    {"key del", Keys({Scan('S')})},
    {"key f1", Keys({Scan(';')})},
    {"key F5", Keys({Scan('?')})},
    {"key F10", Keys({Scan('D')})},
    {"wait 0", {WaitEvent{0}}},
    {"wait 2147483647", {WaitEvent{2147483647}}},
    {"shot end", {ShotEvent{"end"}}},
    {"shot Menu-1_a.b", {ShotEvent{"Menu-1_a.b"}}},
    {"# a comment", {}},
    {"   # an indented comment", {}},
    {"", {}},
    {" \t ", {}},
    {"move 1 2 # to the corner", {MoveEvent{1, 2}}},
    {"move 1 2 #", {MoveEvent{1, 2}}},
    {"down #right", {DownEvent{kLeftButton}}},
    {"key # # the hash key", Keys({'#'})},
    {"type ab", Keys({'a', 'b'})},
    {"type a # b", Keys({'a', ' ', '#', ' ', 'b'})},
    {"type  x  ", Keys({' ', 'x', ' ', ' '})},
    {"type Grüße, ÄÖÜ äöü",
     Keys({'G', 'r', 0x81, 0xE1, 'e', ',', ' ', 0x8E, 0x99, 0x9A, ' ', 0x84, 0x94, 0x81})},
    {"type ┌─┐│└┘█░é£", Keys({0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xDB, 0xB0, 0x82, 0x9C})},
    {"TYPE x", Keys({'x'})},
};

TEST(InputScript, ParsesEachKindOfLine) {
    for (const GoodLine& good : kGoodLines) {
        SCOPED_TRACE(good.line);
        const ParsedInputScript parsed = ParseInputScript(good.line);
        // The assertion comes first because the events mean something only when there is no error;
        // its message is built only on failure, when error is set.
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        // The text form is compared as well as the events themselves, so that a failure shows a
        // readable list of both sides.
        EXPECT_EQ(Describe(parsed.events), Describe(good.events));
        EXPECT_EQ(parsed.events, good.events);
    }
}

// The text starts with a UTF-8 byte order mark, which must not become part of the first word. The
// \r belongs to the line end while the space before it belongs to the text, so "type hi " gives h,
// i and a space. The last line counts although nothing ends it.
TEST(InputScript, ReadsLinesInOrderWithCrLfAndWithoutAFinalLineEnd) {
    const ParsedInputScript parsed =
        ParseInputScript("\xEF\xBB\xBFmove 1 2\r\n\r\n# note\r\ntype hi \r\nkey x");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    const Events expected = {MoveEvent{1, 2}, KeyEvent{'h'}, KeyEvent{'i'}, KeyEvent{' '},
                             KeyEvent{'x'}};
    EXPECT_EQ(parsed.events, expected);
}

// The message is only the part after the line number; the test puts the common beginning in front
// of it.
struct BadLine {
    const char* line;
    const char* message;
};

// Each bad line is the third line of its script, after two good ones.
const BadLine kBadLines[] = {
    {"jump 1 2", "unknown event \"jump\""},
    {"typo x", "unknown event \"typo\""},
    {"move 1", "missing argument: move X Y"},
    {"move", "missing argument: move X Y"},
    {"move 1 2 3", "unexpected \"3\": move X Y"},
    {"move -1 2", "bad number \"-1\": expected a whole number from 0 to 2147483647"},
    {"move 1 -2", "bad number \"-2\": expected a whole number from 0 to 2147483647"},
    {"move 1 x", "bad number \"x\": expected a whole number from 0 to 2147483647"},
    {"wait 2147483648", "bad number \"2147483648\": expected a whole number from 0 to 2147483647"},
    {"wait +5", "bad number \"+5\": expected a whole number from 0 to 2147483647"},
    {"wait 1.5", "bad number \"1.5\": expected a whole number from 0 to 2147483647"},
    {"wait", "missing argument: wait N"},
    {"down middle", "bad button \"middle\": expected left, right or both"},
    {"down left right", "unexpected \"right\": down [left|right|both]"},
    {"click 1 2 both", "bad button \"both\": expected left or right"},
    {"click 1 -2", "bad number \"-2\": expected a whole number from 0 to 2147483647"},
    {"up now", "unexpected \"now\": up"},
    {"key", "missing argument: key K"},
    {"key F11", "unknown key \"F11\""},
    {"key ab", "unknown key \"ab\""},
    {"key a b", "unexpected \"b\": key K"},
    {"key あ", "unknown key \"あ\""},
    {"key \x01", "unknown key \"\\x01\""},
    {"type", "type needs text: type TEXT"},
    {"type ", "type needs text: type TEXT"},
    {"type Grüß 日本", "type: \"日\" has no character in code page 437"},
    {"type ab\xC3", "type: the text is not well-formed UTF-8"},
    {"type \xC0\xAF", "type: the text is not well-formed UTF-8"},
    {"shot", "missing argument: shot NAME"},
    {"shot a b", "unexpected \"b\": shot NAME"},
};

// A shot's name becomes the name of a picture file, so separators, a leading dot, a colon and
// letters outside ASCII are refused. Dots further in are fine, as Menu-1_a.b in the table of good
// lines shows.
const char* const kBadShotNames[] = {
    "../up",
    "a/b",
    "/abs",
    "..",
    ".",
    ".hidden",
    "a\\b",
    "a:b",
    "sp\xC3\xA4t",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", // 65 letters
};

TEST(InputScript, NamesTheFirstBadLineAndWhyInTheExitMessage) {
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.line);
        const std::string script = "move 0 0\n# fine\n" + std::string(bad.line) + "\nbogus\n";
        const ParsedInputScript parsed = ParseInputScript(script);
        ASSERT_TRUE(parsed.error);
        EXPECT_TRUE(parsed.events.empty());
        EXPECT_EQ(FormatInputScriptError(*parsed.error),
                  std::string("KORVEX_INPUT line 3: ") + bad.message);
    }
}

TEST(InputScript, RefusesShotNamesThatAreNotPlainFileNames) {
    for (const char* name : kBadShotNames) {
        SCOPED_TRACE(name);
        const ParsedInputScript parsed = ParseInputScript(std::string("shot ") + name);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->line, 1);
        EXPECT_TRUE(parsed.error->message.starts_with("bad shot name")) << parsed.error->message;
    }
}

} // namespace
} // namespace korvex
