#pragma once

// muno.dat: ten lines, one per column, each of 20 bytes: for every row the content plus 20
// (19 mine, 20 to 28 the counts) and then the cover plus 20 (20 covered, 21 uncovered).

#include "apps/muno/muno_board.h"
#include "platform/error.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

inline constexpr std::string_view kMunoFile = "muno.dat";

std::string FormatBoardFile(const MunoBoard& board);
// Lines are read until the end of the file, line k into column k; a short file leaves the
// missing cells covered and empty, lines after the tenth and bytes after the twentieth are
// ignored. A byte that is no code for its place makes the file unreadable: error 5.
Result<MunoBoard> ParseBoardFile(std::string_view bytes);

} // namespace korvex
