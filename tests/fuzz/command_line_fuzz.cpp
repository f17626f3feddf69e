// Taking command lines apart: the parse, the command word, the arguments, folder and name.

#include "platform/shell/command_line.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvex;

// Each stage feeds on the one before: the parsed command gives word and tail, the tail gives
// arguments, and each argument gives folder and name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = fuzz::Text(data, size);
    ParsedLine parsed = ParseCommandLine(line);
    // Matches exactly, so "CD" in capitals does not count as internal here.
    auto is_internal = [](std::string_view word) { return word == "cd" || word == "echo"; };
    CommandWord word = SplitCommandWord(parsed.command, is_internal);
    fuzz::Require(word.word.size() + word.tail.size() <= parsed.command.size(),
                  "word and tail come from the command");
    Arguments arguments = SplitArguments(word.tail);
    for (const std::string& path : arguments.words) {
        FolderAndName parts = SplitFolderAndName(path);
        HasWildcard(parts.name);
        // Only lengths are compared: an argument of 8 characters may join to at most 9.
        fuzz::Require(JoinDosPath(parts.folder, parts.name).size() <= path.size() + 1,
                      "folder and name join to the path");
    }
    return 0;
}
