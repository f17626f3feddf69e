#pragma once

// The records of a window file (.hrp): one icon per line, its label and the file it stands for,
// two strings in the write form. A window file has 40 records; the record number is the icon's
// place in the window's grid. The server, the menu setup, the installer and the file browser all
// read and write window files through these.

#include <string>
#include <vector>

namespace korvex {

class WriteFormReader;

inline constexpr int kIconRecords = 40;

struct IconRecord {
    std::string Label;
    std::string File;

    bool Empty() const { return Label.empty() && File.empty(); }
    bool operator==(const IconRecord&) const = default;
};

// How a reader meets the end of a window file.
enum class FirstRecord {
    ReadBeforeEnd, // a first record is always read: an empty file raises error 62
    EndTestedFirst // an empty file gives no records
};
// Records in order until the end of the file, at most `limit` (never more than 40: a window file
// has 40 records, and records past the 40th are not read).
std::vector<IconRecord> ReadIconRecords(WriteFormReader& reader, int limit, FirstRecord first);
// Every record, also those past the 40th, the end tested before each one (a file of zero length
// has none): for a rewrite that must keep them all.
std::vector<IconRecord> ReadAllIconRecords(WriteFormReader& reader);
// One line per record, exactly as many as given.
std::string FormatIconRecords(const std::vector<IconRecord>& records);

// Puts the icon into the first empty record of the list filled up to 40 records; false, and the
// list unchanged, when all 40 are in use.
bool PutIconIntoList(std::vector<IconRecord>& records, const IconRecord& icon);

} // namespace korvex
