#include "installer/window_commands.h"

#include "common/window_file.h"
#include "common/window_file_entries.h"
#include "common/write_form.h"
#include "installer/instro.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

#include <algorithm>
#include <optional>

namespace korvex {

namespace {

std::string InFolder(const Instro& instro, std::string_view name) {
    return instro.path + "\\" + std::string(name);
}

// The entries of zul.dat, at least 20; a missing file gives 20 free ones. A file whose last
// entry is cut in half is not one to write back: nothing, so that no entry is lost.
std::optional<std::vector<WindowFileEntry>> ReadEntries(const DosDrives& drives,
                                                        const std::string& file) {
    std::vector<WindowFileEntry> entries;
    if (Result<std::string> bytes = ReadWholeFile(drives, file)) {
        WriteFormReader reader(std::move(bytes).Value());
        try {
            entries = ReadAllWindowFileEntries(reader);
        } catch (const RunTimeError&) {
            return std::nullopt;
        }
    }
    entries.resize(std::max<size_t>(entries.size(), kWindowFileEntries));
    return entries;
}

void Register(Instro& instro, std::string_view window) {
    const DosDrives& drives = instro.machine.Drives();
    const std::string table = InFolder(instro, kWindowFileTableFile);
    std::optional<std::vector<WindowFileEntry>> read = ReadEntries(drives, table);
    if (!read) {
        return;
    }
    std::vector<WindowFileEntry>& entries = *read;
    const auto free = std::find_if(entries.begin(), entries.begin() + kWindowFileEntries,
                                   [](const WindowFileEntry& entry) { return entry.Empty(); });
    if (free == entries.begin() + kWindowFileEntries) {
        return; // no free entry: the window is not registered
    }
    *free = WindowFileEntry{std::string(window), WindowFileName(window)};
    (void)WriteWholeFile(drives, table, FormatWindowFileEntries(entries));
}

} // namespace

void AddWindow(Instro& instro, std::string_view window) {
    const DosDrives& drives = instro.machine.Drives();
    const std::string file = InFolder(instro, WindowFileName(window));
    if (FileLength(drives, file) > 0) {
        return;
    }
    // A window whose file cannot be written is not registered either: the server would meet
    // a window file that is not there.
    if (WriteWholeFile(drives, file, FormatIconRecords(std::vector<IconRecord>(kIconRecords)))) {
        Register(instro, window);
    }
}

void AddIcon(Instro& instro, std::string_view window, std::string_view title,
             std::string_view path) {
    const DosDrives& drives = instro.machine.Drives();
    const std::string file = InFolder(instro, WindowFileName(window));
    if (FileLength(drives, file) <= 0) {
        return;
    }
    Result<std::string> bytes = ReadWholeFile(drives, file);
    if (!bytes) {
        return;
    }
    WriteFormReader reader(std::move(bytes).Value());
    std::vector<IconRecord> records;
    try {
        records = ReadIconRecords(reader, kIconRecords, FirstRecord::EndTestedFirst);
    } catch (const RunTimeError&) {
        return; // a last record cut in half: the file stays as it is rather than lose icons
    }
    // A full window file takes no icon; it is written back with its 40 records all the same.
    if (!PutIconIntoList(records, IconRecord{std::string(title), std::string(path)})) {
        records.resize(kIconRecords);
    }
    (void)WriteWholeFile(drives, file, FormatIconRecords(records));
}

} // namespace korvex
