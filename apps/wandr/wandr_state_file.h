#pragma once

// The browser's state between two runs, C:\wandr2.dat: one line in the write form holding the
// current path in double quotes, the folder scroll offset and the file scroll offset.

#include "apps/wandr/wandr_navigation.h"

#include <string>
#include <string_view>

namespace korvex {

class DosDrives;

inline constexpr std::string_view kStateFile = "C:\\wandr2.dat";

struct WandrState {
    std::string path; // empty: the root of the current drive
    ScrollOffsets offsets;
};

std::string FormatStateFile(const WandrState& state);
// A file that does not hold a path and two numbers, or whose path is no DOS path, reads as the
// start state: an empty path and both offsets 0.
WandrState ParseStateFile(std::string bytes);
// A missing or unreadable file reads as the start state too.
WandrState ReadStateFile(const DosDrives& drives);
// A file that cannot be written is left as it is: the next run starts from what it holds.
void WriteStateFile(const DosDrives& drives, const WandrState& state);

} // namespace korvex
