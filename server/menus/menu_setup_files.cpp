/*
 * Changes the window table or a window's icon file by reading its lines, filling the first free
 * one and writing the whole file again. The checks come before the first write, so a request they
 * turn down leaves the files as they were. RegisterNewWindow reads zul.dat afresh and does not
 * touch a table already in memory, while AddIconToWindowFile finds the file's name in the table
 * handed to it.
 */
#include "server/menus/menu_setup_files.h"

#include "common/write_form.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_file.h"

#include <algorithm>
#include <vector>

namespace korvex {

namespace {

// A window file is created in the current folder only: one name, no drive, no folder.
bool PlainFileName(std::string_view name) {
    // Value() is read only after Ok(). The names "." and ".." parse as a single name but mean
    // folders, so the count of one does not rule them out.
    const Result<DosPathParts> parts = ParseDosPath(name);
    return parts.Ok() && parts.Value().drive == 0 && !parts.Value().absolute &&
           parts.Value().names.size() == 1 && parts.Value().names[0] != "." &&
           parts.Value().names[0] != "..";
}

// Two spellings may lead to one file, so resolved paths are compared as well as the names without
// regard to case; the name test still works when a path cannot be resolved. Lines past the first
// 20 are searched too.
bool NamedInTable(const DosDrives& drives, const std::vector<WindowFileEntry>& entries,
                  std::string_view file) {
    const Result<std::string> host = drives.HostPath(file, PathMustExist::No);
    return std::any_of(entries.begin(), entries.end(), [&](const WindowFileEntry& entry) {
        if (entry.WindowFile.empty()) {
            return false;
        }
        const Result<std::string> other = drives.HostPath(entry.WindowFile, PathMustExist::No);
        return LowerCase(entry.WindowFile) == LowerCase(file) ||
               (host.Ok() && other.Ok() && host.Value() == other.Value());
    });
}

// A line with only a name or only a file counts as taken, so that registering does not overwrite
// it.
bool FreeEntry(const WindowFileEntry& entry) {
    return entry.WindowName.empty() && entry.WindowFile.empty();
}

} // namespace

NewWindowResult RegisterNewWindow(const DosDrives& drives, std::string_view window_name) {
    WriteFormReader reader = WriteFormReader::FromFile(drives, kWindowFileTableFile);
    std::vector<WindowFileEntry> entries = ReadAllWindowFileEntries(reader);
    // Only the first 20 lines are entries of the table.
    const auto searched = entries.begin() + std::min<ptrdiff_t>(entries.size(), kWindowFileEntries);
    const auto free = std::find_if(entries.begin(), searched, FreeEntry);
    if (free == searched) {
        return NewWindowResult::NoFreeEntry;
    }
    const std::string file = WindowFileName(window_name);
    if (!PlainFileName(file)) {
        return NewWindowResult::FileRefused;
    }
    // Two names that agree in their first 8 characters share a window file: the other window's
    // file, and its icons, are kept.
    if (NamedInTable(drives, entries, file) || FileLength(drives, file) > 0) {
        return NewWindowResult::FileInUse;
    }
    const std::vector<IconRecord> empty_records(kIconRecords);
    if (!WriteWholeFile(drives, file, FormatIconRecords(empty_records))) {
        return NewWindowResult::FileRefused;
    }
    *free = WindowFileEntry{std::string(window_name), file};
    // The free line was filled in place within entries, so the lines after it, even past the
    // twentieth, are handed on for writing too.
    WriteWholeFile(drives, kWindowFileTableFile, FormatWindowFileEntries(entries)).OrRaise();
    return NewWindowResult::Registered;
}

NewIconResult AddIconToWindowFile(const DosDrives& drives, const WindowFileTable& table,
                                  std::string_view title, std::string_view program,
                                  std::string_view file) {
    const int e = FindWindowFile(table, title);
    // Entries count from 1; 0 means no match and must be ruled out before Entry(e) is called.
    if (e == 0 || table.Entry(e).WindowFile.empty()) {
        return NewIconResult::NoWindowFile;
    }
    const std::string& window_file = table.Entry(e).WindowFile;
    WriteFormReader reader = WriteFormReader::FromFile(drives, window_file);
    std::vector<IconRecord> records = ReadAllIconRecords(reader);
    const auto searched = records.begin() + std::min<ptrdiff_t>(records.size(), kIconRecords);
    const auto free =
        std::find_if(records.begin(), searched, [](const IconRecord& r) { return r.Empty(); });
    // If only 12 records were read, only those 12 are searched: none is appended, and without a
    // free one the file stays as it is.
    if (free == searched) {
        return NewIconResult::NoFreeRecord;
    }
    *free = IconRecord{std::string(program), std::string(file)};
    WriteWholeFile(drives, window_file, FormatIconRecords(records)).OrRaise();
    return NewIconResult::Added;
}

} // namespace korvex
