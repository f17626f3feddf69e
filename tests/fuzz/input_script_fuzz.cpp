// The input script: any text is a list of events or one error with its line.

#include "platform/input/input_script.h"
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    ParsedInputScript script = ParseInputScript(text);
    if (script.error) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        fuzz::Require(script.error->line >= 1 && script.error->line <= lines,
                      "an error names a line of the script");
        fuzz::Require(script.events.empty(), "a script with an error has no events");
        FormatInputScriptError(*script.error);
    }
    return 0;
}
