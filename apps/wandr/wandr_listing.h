#pragma once

// The browser's lists for a path, built from a bare listing sorted by name that the command
// interpreter writes into "wandr.dat" in the current folder; the file is deleted again after
// every build.

#include "apps/wandr/wandr_lists.h"

#include <string>
#include <string_view>

namespace korvex {

class Machine;

inline constexpr std::string_view kListingFile = "wandr.dat";

// The command line that lists a listing path into "wandr.dat".
std::string ListingCommand(std::string_view listing_path);
// Whether the listing path may go onto the command line: a DOS path without a blank or a "/",
// which the interpreter would read as the start of another argument or a switch. (A path from
// the state file could otherwise change what the command does.)
bool ListablePath(std::string_view listing_path);
// The lists of one listing: the parent entry below a drive root, each line without a "." among
// the folders and each line with one among the files, in the listing's order, then the drive
// entries "[A:]" to "[Z:]". Lines beyond a list's room are dropped; the drive entries always
// keep their room.
WandrLists SortListing(std::string_view listing, std::string_view listing_path);
// Lists the current path through the command interpreter. A path that cannot be listed gives
// the parent entry (below a root) and the drive entries.
WandrLists BuildLists(Machine& machine, std::string_view path);

} // namespace korvex
