#pragma once

// The records of zul.dat (window name and window file) and of the window files (.hrp: label and
// file, one icon each), read and written in the write form. Every program that writes these
// files (the server, the file browser, the installer) writes them through these.

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class WriteFormReader;

inline constexpr int kWindowFileEntries = 20;
inline constexpr int kIconRecords = 40;
inline constexpr std::string_view kWindowFileTableFile = "zul.dat";

struct WindowFileEntry {
    std::string WindowName; // a window title
    std::string WindowFile; // the name of its .hrp file

    bool Empty() const { return WindowName.empty() && WindowFile.empty(); }
};

struct IconRecord {
    std::string Label;
    std::string File;

    bool Empty() const { return Label.empty() && File.empty(); }
    bool operator==(const IconRecord&) const = default;
};

// One zul.dat entry: two items.
WindowFileEntry ReadWindowFileEntry(WriteFormReader& reader);
// All entries of a zul.dat, also those past the 20th, for a rewrite that must not lose any.
std::vector<WindowFileEntry> ReadAllWindowFileEntries(WriteFormReader& reader);
// One line per entry, padded with empty entries to at least 20 lines.
std::string FormatWindowFileEntries(const std::vector<WindowFileEntry>& entries);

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

} // namespace korvex
