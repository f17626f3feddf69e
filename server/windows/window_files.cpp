/*
 * Keeps the window-file table and the icon lists in step with their files. An icon change reads
 * the list into a vector, alters it in memory and writes the whole file back, so the list
 * functions can work without any drive. No state is held here between calls: the caller owns the
 * table and passes it in, and a changed table comes back as a new value. Entry and record numbers
 * count from 1, which leaves 0 free to mean "not found".
 */
#include "server/windows/window_files.h"

#include "common/write_form.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_file.h"

#include <algorithm>

namespace korvex {

namespace {

void WriteRecords(const DosDrives& drives, std::string_view file,
                  const std::vector<IconRecord>& records) {
    WriteWholeFile(drives, file, FormatIconRecords(records)).OrRaise();
}

std::vector<IconRecord> ReadRecordsOfFile(const DosDrives& drives, std::string_view file, int limit,
                                          FirstRecord first) {
    WriteFormReader reader = WriteFormReader::FromFile(drives, file);
    return ReadIconRecords(reader, limit, first);
}

// Comparing host paths lets two spellings of one file count as the same. If either path cannot be
// resolved, the files count as different.
bool SameFile(const DosDrives& drives, std::string_view a, std::string_view b) {
    const Result<std::string> host_a = drives.HostPath(a, PathMustExist::Yes);
    const Result<std::string> host_b = drives.HostPath(b, PathMustExist::Yes);
    return host_a.Ok() && host_b.Ok() && host_a.Value() == host_b.Value();
}

bool ValidEntry(int e) {
    return e >= 1 && e <= kWindowFileEntries;
}

} // namespace

WindowFileTable ReadWindowFileTable(WriteFormReader& reader) {
    WindowFileTable table;
    // Entries that the file does not reach keep their default values.
    for (int e = 1; e <= kWindowFileEntries && !reader.AtEnd(); ++e) {
        table.Entry(e) = ReadWindowFileEntry(reader);
    }
    return table;
}

int FindWindowFile(const WindowFileTable& table, std::string_view title) {
    for (int e = 1; e <= kWindowFileEntries; ++e) {
        // The comparison is exact: case and blanks count.
        if (table.Entry(e).WindowName == title) {
            return e;
        }
    }
    return 0;
}

void RemoveIconFromList(std::vector<IconRecord>& records, int n) {
    if (n < 1 || n > static_cast<int>(records.size())) {
        return;
    }
    records[static_cast<size_t>(n - 1)] = IconRecord{};
    // Record n has just been emptied, so the search finds a record and first_empty + 1 stays
    // within the list. The first gap need not be record n: with A, -, C, D and n = 4 the gap at 2
    // is the one moved, giving A, C, -, -. The list keeps its length.
    const auto first_empty =
        std::find_if(records.begin(), records.end(), [](const IconRecord& r) { return r.Empty(); });
    std::rotate(first_empty, first_empty + 1, records.end());
}

void TakeIconFromList(std::vector<IconRecord>& records, const IconRecord& icon) {
    // The moved icon's file name has lost its surrounding blanks; its record is found by the
    // same trimmed name, so that a move never leaves a copy behind.
    const auto match =
        std::find_if(records.begin(), records.end(), [&icon](const IconRecord& record) {
            return record.Label == icon.Label && TrimBlanks(record.File) == icon.File;
        });
    if (match != records.end()) {
        *match = IconRecord{};
    }
    std::vector<IconRecord> written;
    // Closes all gaps at once: A, -, B, C with B taken becomes A, C and then empty records. This
    // happens even when no record matched.
    for (IconRecord& record : records) {
        if (!record.Empty()) {
            written.push_back(std::move(record));
        }
    }
    // The maximum only lets the list grow, so one longer than kIconRecords is not cut.
    written.resize(std::max<size_t>(written.size(), kIconRecords));
    records = std::move(written);
}

void RemoveIcon(const DosDrives& drives, const WindowFileTable& table, int e, int n) {
    // Checked here because Entry only asserts its range, and a build without asserts would index
    // outside the array.
    if (!ValidEntry(e)) {
        return;
    }
    const std::string& file = table.Entry(e).WindowFile;
    std::vector<IconRecord> records =
        ReadRecordsOfFile(drives, file, kIconRecords, FirstRecord::EndTestedFirst);
    RemoveIconFromList(records, n);
    WriteRecords(drives, file, records);
}

MoveResult MoveIconBetweenFiles(const DosDrives& drives, const WindowFileTable& table,
                                int source_entry, int n, int target_entry) {
    if (!ValidEntry(source_entry) || !ValidEntry(target_entry) || n < 1 || n > kIconRecords) {
        return MoveResult::NoTarget;
    }
    const std::string& source = table.Entry(source_entry).WindowFile;
    const std::string& target = table.Entry(target_entry).WindowFile;
    // Reading stops after n records, so the last one read is record n; a shorter list means that
    // the file has no such record, and the move ends with an error before anything is written.
    std::vector<IconRecord> first_n =
        ReadRecordsOfFile(drives, source, n, FirstRecord::ReadBeforeEnd);
    if (static_cast<int>(first_n.size()) < n) {
        throw RunTimeError(ErrorCode::InputPastEnd);
    }
    IconRecord icon = first_n.back();
    icon.File = TrimBlanks(icon.File);

    // Read a second time, now in full: the first list stops at record n, and writing that back
    // would lose the records behind it.
    std::vector<IconRecord> source_records =
        ReadRecordsOfFile(drives, source, kIconRecords, FirstRecord::EndTestedFirst);
    TakeIconFromList(source_records, icon);
    const bool same_file = SameFile(drives, source, target);
    // Within one file the target list starts from the list that has already given up the icon; a
    // fresh read would bring it back and leave it there twice. Moving record 1 of A, B, C onto its
    // own window thus gives B, C, A.
    std::vector<IconRecord> target_records =
        same_file ? source_records
                  : ReadRecordsOfFile(drives, target, kIconRecords, FirstRecord::EndTestedFirst);
    // Both files are checked before either is written: a refused move changes nothing.
    if (!PutIconIntoList(target_records, icon)) {
        return MoveResult::TargetFull;
    }
    // The target first: should the second write fail, the icon is in both files, never in none.
    WriteRecords(drives, target, target_records);
    // For a single file this second write would replace the list just written with the one that
    // lacks the icon.
    if (!same_file) {
        WriteRecords(drives, source, source_records);
    }
    return MoveResult::Moved;
}

WindowFileTable DeleteWindowFileEntry(DosDrives& drives, const WindowFileTable& table, int e) {
    if (!ValidEntry(e)) {
        return table;
    }
    const WindowFileEntry deleted = table.Entry(e);
    // Deleted before zul.dat is touched: if this raises, the entry still stands.
    drives.DeleteFile(deleted.WindowFile).OrRaise();
    WriteFormReader reader = WriteFormReader::FromFile(drives, kWindowFileTableFile);
    // Taken from the file and not from the table, whose fixed number of entries would cut a longer
    // zul.dat short.
    std::vector<WindowFileEntry> entries = ReadAllWindowFileEntries(reader);
    // Matching goes by window name, so duplicates go too: deleting entry 2 of A, B, C, B leaves A,
    // C, and C changes from entry 3 to 2. Only entry e's own window file has been deleted.
    std::erase_if(entries, [&deleted](const WindowFileEntry& entry) {
        return entry.WindowName == deleted.WindowName;
    });
    WriteWholeFile(drives, kWindowFileTableFile, FormatWindowFileEntries(entries)).OrRaise();
    // Reading anew renumbers the entries as the file now has them and lets one that lay past the
    // table's end move into it.
    return LoadWindowFiles(drives);
}

WindowFileTable LoadWindowFiles(const DosDrives& drives) {
    WriteFormReader reader = WriteFormReader::FromFile(drives, kWindowFileTableFile);
    return ReadWindowFileTable(reader);
}

} // namespace korvex
