#pragma once

// The window-file table (zul.dat: which window file belongs to which window) and the window
// files (.hrp, whose records common/window_file.h reads and writes). Reading and the list
// operations are pure; the file operations read and write whole files in the current folder.

#include "common/dos_text.h"
#include "common/window_file.h"
#include "common/window_file_entries.h"

#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class DosDrives;
class WriteFormReader;

struct WindowFileTable {
    std::array<WindowFileEntry, kWindowFileEntries> entries{};

    // Entries count from 1; an entry number outside 1 to 20 is a bug of the caller.
    WindowFileEntry& Entry(int e) {
        assert(e >= 1 && e <= kWindowFileEntries);
        return entries[static_cast<size_t>(e - 1)];
    }
    const WindowFileEntry& Entry(int e) const {
        assert(e >= 1 && e <= kWindowFileEntries);
        return entries[static_cast<size_t>(e - 1)];
    }
};

// zul.dat, tested for its end before each entry: an empty file gives an empty table. Entries
// past the 20th are not read.
WindowFileTable ReadWindowFileTable(WriteFormReader& reader);
// The first entry (1 to 20) whose window name is the title, else 0.
int FindWindowFile(const WindowFileTable& table, std::string_view title);

// Empties record n (from 1) and moves the first empty record of the list to its end, the records
// behind it each moving up one place. A record number outside the list changes nothing.
void RemoveIconFromList(std::vector<IconRecord>& records, int n);
// Empties the first record with the icon's label and file (the file compared without its
// surrounding blanks, as the moved icon holds it); then the records with a label or a file come
// first, in order, and empty records fill the list up to 40. (Only records that hold nothing at all
// are dropped, so that no icon is lost.)
void TakeIconFromList(std::vector<IconRecord>& records, const IconRecord& icon);

// The file operations, over the current folder. Errors of the files are raised.
// Reads all of entry e's window file, empties record n, writes back as many records as it read.
void RemoveIcon(const DosDrives& drives, const WindowFileTable& table, int e, int n);
enum class MoveResult { Moved, NoTarget, TargetFull };
// Moves record n of the source entry's file into the first free record of the target entry's
// file (both may be the same). A target without a free record refuses the move and leaves both
// files unchanged.
MoveResult MoveIconBetweenFiles(const DosDrives& drives, const WindowFileTable& table,
                                int source_entry, int n, int target_entry);
// Deletes entry e's window file and drops every zul.dat entry of its window name; gives the
// table read anew from zul.dat.
WindowFileTable DeleteWindowFileEntry(DosDrives& drives, const WindowFileTable& table, int e);
WindowFileTable LoadWindowFiles(const DosDrives& drives);

} // namespace korvex
