#pragma once

// The entries of a folder on a drive as DIR, DEL and COPY see them: names that start with "."
// are hidden, links that lead off the drive (or nowhere) do not exist, and only files and folders
// are listed (no devices, sockets or pipes). Building a listing reads the host; sorting and the
// two listing formats are pure.

#include "platform/dos/dos_drives.h"
#include "platform/error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

struct ListedEntry {
    std::string name; // as stored on the host
    bool folder = false;
    uint64_t size_bytes = 0;
    std::string modified; // "DD.MM.YYYY  HH:MM", local time
};

struct FolderListing {
    std::string shown_path;  // "C:\GAMES", as DIR's heading shows it
    std::string host_folder; // the folder's host path
    std::vector<ListedEntry> entries;
};

// The entries of a DOS folder ("" is the current folder, "C:" drive C's current folder) whose
// names match a DOS pattern. Errors: those of the path; 76 when it names no folder.
Result<FolderListing> ListFolder(const DosDrives& drives, std::string_view dos_folder,
                                 std::string_view pattern);

// Unsorted DIR lists in byte order of the stored names (host folders have no order of their own
// that would stay the same); /ON sorts by name as DOS does, /O puts folders first.
enum class ListingOrder { Unsorted, ByName, FoldersFirst };
void SortListing(std::vector<ListedEntry>& entries, ListingOrder order);

// DIR /B: one name a line, "\n" ending each.
std::string BareListing(const std::vector<ListedEntry>& entries);
// DIR: a heading, one line per entry (date, time, <DIR> or size, name) and the totals.
std::string LongListing(const FolderListing& listing);

} // namespace korvex
