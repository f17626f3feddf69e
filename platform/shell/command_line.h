#pragma once

// Taking a command line apart, before anything runs: the "@" that keeps a batch line from being
// echoed, the output redirection (">" or ">>" and a DOS file), the command word and the command
// tail. The tail is everything after the word, unchanged: the blanks that separate it from the
// word and any trailing blanks are kept, as DOS hands them to a program.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The longest command line taken, in bytes. DOS stops at 127; host folder names are longer than
// 8.3 names, so a listing command for a deep folder would not fit there.
inline constexpr size_t kMaxCommandLine = 255;

enum class RedirectMode { Replace, Append };

struct Redirection {
    std::string target; // a DOS path
    RedirectMode mode = RedirectMode::Replace;
};

struct ParsedLine {
    bool quiet = false;  // "@" before the command
    std::string command; // the command text without "@", the leading blanks and the redirection
    std::optional<Redirection> redirection;
    std::string problem; // not empty: the line is refused with this message
};

// Parses one line. A "rem" line keeps everything as written (a ">" in a remark redirects
// nothing). "<" and "|" are refused: there is no input redirection and no pipe.
ParsedLine ParseCommandLine(std::string_view line);

struct CommandWord {
    std::string word; // as written
    std::string tail; // everything after it, unchanged
};

// Splits the command text into word and tail. An internal command (as `is_internal` tells) ends
// at the first character that cannot belong to its name, so "cd\games", "cd.." and "echo." work
// as in DOS; any other word ends at the first blank or tab.
CommandWord SplitCommandWord(std::string_view command,
                             const std::function<bool(std::string_view)>& is_internal);

// The arguments of an internal command: words separated by blanks and tabs, with the switches
// (a "/" and what follows up to the next "/" or blank) taken out of them, lower-cased:
// "C:\*.*/b /ON" gives the word "C:\*.*" and the switches "b" and "on".
struct Arguments {
    std::vector<std::string> words;
    std::vector<std::string> switches;
};
Arguments SplitArguments(std::string_view tail);

// A DOS path split into the folder to look in and the last name, which may hold the wildcards
// "*" and "?": "C:\GAMES\*.EXE" gives "C:\GAMES\" and "*.EXE", "C:*.*" gives "C:" and "*.*",
// "*.TXT" gives "" and "*.TXT".
struct FolderAndName {
    std::string folder;
    std::string name;
};
FolderAndName SplitFolderAndName(std::string_view path);
bool HasWildcard(std::string_view name);
// A folder and a name put together as a DOS path: "C:" + "X" gives "C:X", "C:\" + "X" gives
// "C:\X", "GAMES" + "X" gives "GAMES\X", "" + "X" gives "X".
std::string JoinDosPath(std::string_view folder, std::string_view name);

} // namespace korvex
