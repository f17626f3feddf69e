#pragma once

// "wandrer.hrp" in the current folder: the window file whose icons are the files picked in the
// browser.

#include <string_view>

namespace korvex {

class DosDrives;

inline constexpr std::string_view kPickedFilesWindowFile = "wandrer.hrp";

// Puts the file into the first free of the 40 records (none when all are in use) and writes the
// window file anew with 40 records. A missing or unreadable file reads as 40 free records; a file
// that cannot be written is left as it is.
void AddPickedFile(const DosDrives& drives, std::string_view name, std::string_view full_path);

} // namespace korvex
