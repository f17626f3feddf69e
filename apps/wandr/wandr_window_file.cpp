#include "apps/wandr/wandr_window_file.h"

#include "common/window_file.h"
#include "common/write_form.h"
#include "platform/dos/dos_file.h"

#include <string>
#include <vector>

namespace korvex {

namespace {

// The records in order, at most 40. A last record cut short keeps what it has, as the
// browser's error policy passes over the failed read of its file and goes on.
std::vector<IconRecord> ReadPickedFiles(const DosDrives& drives) {
    Result<std::string> bytes = ReadWholeFile(drives, kPickedFilesWindowFile);
    std::vector<IconRecord> records;
    if (!bytes) {
        return records;
    }
    WriteFormReader reader(std::move(bytes).Value());
    while (records.size() < kIconRecords && !reader.AtEnd()) {
        IconRecord& record = records.emplace_back();
        try {
            record.Label = reader.ReadString();
            record.File = reader.ReadString();
        } catch (const RunTimeError&) {
            break;
        }
    }
    return records;
}

} // namespace

void AddPickedFile(const DosDrives& drives, std::string_view name, std::string_view full_path) {
    std::vector<IconRecord> records = ReadPickedFiles(drives);
    records.resize(kIconRecords);
    static_cast<void>(
        PutIconIntoList(records, IconRecord{std::string(name), std::string(full_path)}));
    // The browser's error policy: a failed write is passed over.
    static_cast<void>(
        WriteWholeFile(drives, kPickedFilesWindowFile, FormatIconRecords(records)).Ok());
}

} // namespace korvex
