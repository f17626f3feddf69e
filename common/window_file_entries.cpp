/*
 * Builds window file names and converts between text and the list pairing each window name with
 * its file. Reading keeps blank entries, so positions survive a round trip.
 */
#include "common/window_file_entries.h"

#include "common/write_form.h"

#include <algorithm>

namespace korvex {

std::string WindowFileName(std::string_view window_name) {
    // Longer names are cut, so `Accessories` becomes `Accessor.hrp`, and names sharing their first
    // eight characters share one file.
    constexpr size_t kBaseLength = 8; // a DOS file name
    return std::string(window_name.substr(0, kBaseLength)) + ".hrp";
}

WindowFileEntry ReadWindowFileEntry(WriteFormReader& reader) {
    WindowFileEntry entry;
    entry.WindowName = reader.ReadString();
    entry.WindowFile = reader.ReadString();
    return entry;
}

std::vector<WindowFileEntry> ReadAllWindowFileEntries(WriteFormReader& reader) {
    std::vector<WindowFileEntry> entries;
    while (!reader.AtEnd()) {
        entries.push_back(ReadWindowFileEntry(reader));
    }
    return entries;
}

std::string FormatWindowFileEntries(const std::vector<WindowFileEntry>& entries) {
    std::string text;
    // Short lists are padded with lines of two empty strings up to the fixed count; longer ones
    // are written whole.
    const size_t lines = std::max<size_t>(entries.size(), kWindowFileEntries);
    for (size_t i = 0; i < lines; ++i) {
        const WindowFileEntry empty;
        const WindowFileEntry& entry = i < entries.size() ? entries[i] : empty;
        text += WriteFormLine().String(entry.WindowName).String(entry.WindowFile).Text();
    }
    return text;
}

} // namespace korvex
