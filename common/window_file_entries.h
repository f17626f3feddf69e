#pragma once

// The entries of zul.dat, the window-file table: one line per window, its name and the name of
// its window file, two strings in the write form. The server and the installer read and write
// zul.dat through these.

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class WriteFormReader;

inline constexpr int kWindowFileEntries = 20;
inline constexpr std::string_view kWindowFileTableFile = "zul.dat";

struct WindowFileEntry {
    std::string WindowName; // a window title
    std::string WindowFile; // the name of its .hrp file

    bool Empty() const { return WindowName.empty() && WindowFile.empty(); }
};

// The window file of a window name: its first 8 characters and ".hrp", in the case given.
std::string WindowFileName(std::string_view window_name);

// One entry: two items.
WindowFileEntry ReadWindowFileEntry(WriteFormReader& reader);
// All entries of a zul.dat, also those past the 20th, for a rewrite that must not lose any.
std::vector<WindowFileEntry> ReadAllWindowFileEntries(WriteFormReader& reader);
// One line per entry, padded with empty entries to at least 20 lines.
std::string FormatWindowFileEntries(const std::vector<WindowFileEntry>& entries);

} // namespace korvex
