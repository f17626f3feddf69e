// The input script: any text is a list of events or one error with its line, and a shot's
// name is always a plain file name.

#include "platform/input/input_script.h"
#include "platform/video/shots.h"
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
    // A shot's name becomes a file name in the shots folder: it never leads out of it.
    for (const InputEvent& event : script.events) {
        if (const auto* shot = std::get_if<ShotEvent>(&event)) {
            fuzz::Require(IsSafeShotName(shot->name) && shot->name.find('/') == std::string::npos,
                          "a shot's name is a plain file name");
        }
    }
    return 0;
}
