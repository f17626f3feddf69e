#pragma once

// What the menu setup writes: a new window registered in zul.dat with its empty window file, and
// a new icon put into the first free record of a window file. Both work in the current folder
// and never touch what belongs to another window.

#include "server/windows/window_files.h"

#include <string>
#include <string_view>

namespace korvex {

class DosDrives;

enum class NewWindowResult {
    Registered,
    NoFreeEntry, // every line of zul.dat read holds a name or a file
    FileInUse,   // the window file exists with contents, or zul.dat already names it
    FileRefused, // the name is no plain file name of the current folder, or cannot be written
};
// Puts (name, window file) into the first free line among the first 20 of zul.dat, rewrites
// zul.dat with at least 20 lines and creates the window file with 40 free records. The window
// file is written before zul.dat, so that zul.dat never names a file that is not there.
NewWindowResult RegisterNewWindow(const DosDrives& drives, std::string_view window_name);

enum class NewIconResult {
    Added,
    NoWindowFile, // no window open, or the front window has no window file
    NoFreeRecord,
};
// Puts (program, file) into the first free record (of the first 40) of the window file of the
// first entry named `title`; the file keeps its number of lines.
NewIconResult AddIconToWindowFile(const DosDrives& drives, const WindowFileTable& table,
                                  std::string_view title, std::string_view program,
                                  std::string_view file);

} // namespace korvex
