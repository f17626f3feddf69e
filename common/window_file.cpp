/*
 * Converts between window file text and lists of icon records, and places a new icon in the first
 * free record. Reading and formatting both use the order label, then file, so a change to one
 * needs the same change in the other.
 */
#include "common/window_file.h"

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

std::vector<IconRecord> ReadIconRecords(WriteFormReader& reader, int limit, FirstRecord first) {
    limit = std::min(limit, kIconRecords);
    std::vector<IconRecord> records;
    // A limit of 0 or less reads nothing, whichever mode is asked for.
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

bool PutIconIntoList(std::vector<IconRecord>& records, const IconRecord& icon) {
    // Works on a copy, so a full list is left as it was, without even the padding.
    std::vector<IconRecord> filled = records;
    filled.resize(std::max<size_t>(filled.size(), kIconRecords));
    // Searches only the first 40 records; longer lists keep their tail but gain no icon there.
    const auto free = std::find_if(filled.begin(), filled.begin() + kIconRecords,
                                   [](const IconRecord& r) { return r.Empty(); });
    if (free == filled.begin() + kIconRecords) {
        return false;
    }
    *free = icon;
    records = std::move(filled);
    return true;
}

} // namespace korvex
