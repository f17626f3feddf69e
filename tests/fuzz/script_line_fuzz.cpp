// A window script line taken apart: any line (binary bytes, up to 10,000 characters and more)
// gives one defined command. A keyword line starts with its keyword and keeps the rest as its
// argument; any other line is an application line kept whole. The parts of an `if`, the value
// of a position setting, a chained name and an application line's word and command line keep
// the forms the interpreter relies on.

#include "server/scripts/script_line.h"
#include "tests/fuzz/fuzz_input.h"

#include <string>

using namespace korvex;

namespace {

constexpr std::string_view kKeywordTexts[] = {"if ",    "goto ",  "pos1x ", "pos1y ",
                                              "pos2x ", "pos2y ", "open ",  "pause",
                                              "close ", "max ",   "exec ",  "go "};
static_assert(std::size(kKeywordTexts) == static_cast<size_t>(Keyword::None));

bool Trimmed(const std::string& text) {
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

void RequireLineParts(std::string_view line) {
    const ScriptLine parsed = ParseScriptLine(line);
    const auto index = static_cast<size_t>(parsed.keyword);
    fuzz::Require(index <= static_cast<size_t>(Keyword::None), "a line gives a defined keyword");
    if (parsed.keyword == Keyword::None) {
        for (std::string_view keyword : kKeywordTexts) {
            fuzz::Require(!line.starts_with(keyword), "a keyword line is never an application");
        }
        fuzz::Require(parsed.argument == line, "an application line is kept whole");
    } else {
        const std::string_view keyword = kKeywordTexts[index];
        fuzz::Require(line.starts_with(keyword) && parsed.argument == line.substr(keyword.size()),
                      "a keyword line keeps the rest as its argument");
        for (size_t earlier = 0; earlier < index; ++earlier) {
            fuzz::Require(!line.starts_with(kKeywordTexts[earlier]), "keywords go in order");
        }
    }

    if (const std::optional<IfTest> test = ParseIfTest(parsed.argument)) {
        fuzz::Require(Trimmed(test->file) && Trimmed(test->value) && Trimmed(test->label) &&
                          test->file.find(',') == std::string::npos &&
                          test->value.find(',') == std::string::npos,
                      "an if test splits at its first two commas, each part trimmed");
    }
    for (const int limit : {kScriptXLimit, kScriptYLimit}) {
        const int value = SettingValue(parsed.argument, limit);
        fuzz::Require(value >= 0 && value <= limit, "a position setting stays on the screen");
    }
    const std::string chained = ChainedScriptName(parsed.argument);
    fuzz::Require(chained.find('.') != std::string::npos && Trimmed(chained),
                  "a chained script name has an extension");
    fuzz::Require(IsLabelLine(":" + parsed.argument, parsed.argument), "a label matches itself");
    if (const std::optional<std::string> word = ApplicationWord(line)) {
        fuzz::Require(!word->empty() && word->find(' ') == std::string::npos &&
                          line.starts_with(*word + " "),
                      "an application word is the text before the first blank");
        const std::string command = ApplicationCommandLine("C:\\ZUL\\", "demo.exe", line);
        fuzz::Require(command == "C:\\ZUL\\demo.exe " + std::string(line.substr(word->size())),
                      "an application command line is the program and the line's arguments");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = fuzz::Text(data, size);
    RequireLineParts(line);
    // The same bytes repeated to a line of 10,000 characters and more.
    if (!line.empty()) {
        std::string long_line;
        while (long_line.size() < 10000) {
            long_line += line;
        }
        RequireLineParts(long_line);
    }
    return 0;
}
