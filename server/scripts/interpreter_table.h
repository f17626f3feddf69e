#pragma once

// The interpreter table, interpre.dat in the system folder: one entry a line, a word and the file
// name of the program (relative to the system folder) that an application line with that word
// runs. It is read at the start of every script run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class DosDrives;
class WriteFormReader;

inline constexpr std::string_view kInterpreterTableFile = "interpre.dat";
// The table has room for 100 entries; the entries after the 100th are not read.
inline constexpr size_t kInterpreterEntries = 100;

struct InterpreterEntry {
    std::string Word;
    std::string Program;
};

using InterpreterTable = std::vector<InterpreterEntry>;

// Entries until the end of the file, at most 100; a word without its program raises error 62.
InterpreterTable ReadInterpreterTable(WriteFormReader& reader);
// The table of WorkFolder + interpre.dat. A missing or empty file is written anew with one line
// of two empty strings, and the table is empty for this run.
InterpreterTable LoadInterpreterTable(DosDrives& drives, std::string_view work_folder);
// The first entry whose word equals `word`, the letters A-Z compared without regard to case.
const InterpreterEntry* FindInterpreter(const InterpreterTable& table, std::string_view word);

} // namespace korvex
