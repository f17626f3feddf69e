#include "common/window_file_records.h"

#include "common/write_form.h"

#include <algorithm>

namespace korvex {

namespace {

IconRecord ReadIconRecord(WriteFormReader& reader) {
    IconRecord record;
    record.Label = reader.ReadString();
    record.File = reader.ReadString();
    return record;
}

} // namespace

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
    const size_t lines = std::max<size_t>(entries.size(), kWindowFileEntries);
    for (size_t i = 0; i < lines; ++i) {
        const WindowFileEntry empty;
        const WindowFileEntry& entry = i < entries.size() ? entries[i] : empty;
        text += WriteFormLine().String(entry.WindowName).String(entry.WindowFile).Text();
    }
    return text;
}

std::vector<IconRecord> ReadIconRecords(WriteFormReader& reader, int limit, FirstRecord first) {
    limit = std::min(limit, kIconRecords);
    std::vector<IconRecord> records;
    if (limit <= 0 || (first == FirstRecord::EndTestedFirst && reader.AtEnd())) {
        return records;
    }
    do {
        records.push_back(ReadIconRecord(reader));
    } while (static_cast<int>(records.size()) < limit && !reader.AtEnd());
    return records;
}

std::vector<IconRecord> ReadAllIconRecords(WriteFormReader& reader) {
    std::vector<IconRecord> records;
    while (!reader.AtEnd()) {
        records.push_back(ReadIconRecord(reader));
    }
    return records;
}

std::string FormatIconRecords(const std::vector<IconRecord>& records) {
    std::string text;
    for (const IconRecord& record : records) {
        text += WriteFormLine().String(record.Label).String(record.File).Text();
    }
    return text;
}

} // namespace korvex
