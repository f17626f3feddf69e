/*
 * Takes script lines apart into plain values, touching neither files nor the screen.
 * ParseScriptLine splits off the keyword, and the argument it leaves has the form that
 * ParseIfTest, SettingValue and ChainedScriptName read. An application line passes through whole,
 * so ApplicationWord and ApplicationCommandLine still find its first word there. Text results are
 * strings of their own and outlive the line buffer, which the script run reuses.
 */
#include "server/scripts/script_line.h"

#include "common/rounding.h"
#include "common/write_form.h"
#include "server/windows/window_files.h"

#include <algorithm>
#include <array>

namespace korvex {

namespace {

struct KeywordText {
    std::string_view text;
    Keyword keyword;
};

// No text here begins another, so at most one entry fits a line: "goto x" fails "go " at its third
// letter.
constexpr std::array<KeywordText, 12> kKeywords{{
    {"if ", Keyword::If},
    {"goto ", Keyword::Goto},
    {"pos1x ", Keyword::Pos1X},
    {"pos1y ", Keyword::Pos1Y},
    {"pos2x ", Keyword::Pos2X},
    {"pos2y ", Keyword::Pos2Y},
    {"open ", Keyword::Open},
    {"pause", Keyword::Pause},
    {"close ", Keyword::Close},
    {"max ", Keyword::Max},
    {"exec ", Keyword::Exec},
    {"go ", Keyword::Go},
}};

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

ScriptLine ParseScriptLine(std::string_view line) {
    for (const KeywordText& k : kKeywords) {
        if (line.starts_with(k.text)) {
            return {k.keyword, std::string(line.substr(k.text.size()))};
        }
    }
    return {Keyword::None, std::string(line)};
}

std::optional<IfTest> ParseIfTest(std::string_view argument) {
    const size_t first = argument.find(',');
    if (argument.empty() || first == std::string_view::npos) {
        return std::nullopt;
    }
    // Only two commas split: "a, b, c,d" gives "a", "b" and "c,d".
    const size_t second = argument.find(',', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    return IfTest{TrimBlanks(argument.substr(0, first)),
                  TrimBlanks(argument.substr(first + 1, second - first - 1)),
                  TrimBlanks(argument.substr(second + 1))};
}

int SettingValue(std::string_view argument, int limit) {
    // An argument of blanks alone yields npos, which substr would reject by throwing; the minimum
    // turns it into an empty text.
    const size_t start = std::min(argument.find_first_not_of(' '), argument.size());
    // Held to a range that a 64-bit integer takes before rounding; the result is held to the
    // screen anyway.
    const double value = std::clamp(NumberAtStart(argument.substr(start)), -1e9, 1e9);
    // With limit 180, "12.5" gives 12, "13.5" gives 14, "-3" gives 0 and "200" gives 180. The
    // limit must not be negative, as clamp needs ordered bounds.
    return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(value), 0, limit));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for as long as a lasts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerLetter(x) == LowerLetter(y);
           });
}

bool IsLabelLine(std::string_view line, std::string_view label) {
    return line.starts_with(':') && SameIgnoringCase(line.substr(1), label);
}

std::string ChainedScriptName(std::string_view argument) {
    std::string name = TrimBlanks(argument);
    if (name.find('.') == std::string::npos) {
        name += ".zul";
    }
    return name;
}

std::optional<std::string> ApplicationWord(std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) {
        return std::nullopt;
    }
    return std::string(line.substr(0, blank));
}

std::string ApplicationCommandLine(std::string_view work_folder, std::string_view program,
                                   std::string_view line) {
    // Without a blank in the line the tail is empty. The folder must bring its own closing
    // separator, since none is added: "C:\W\", "E.EXE" and "e a.txt" give "C:\W\E.EXE", two
    // blanks, then "a.txt".
    const size_t blank = std::min(line.find(' '), line.size());
    std::string command(work_folder);
    command += program;
    command += ' ';
    command += line.substr(blank);
    return command;
}

} // namespace korvex
