#pragma once

// One run of the mine-field game: "INIT" lays out a new board, "DRAW" plays the click from
// cursor.dat and draws the board; any other word is refused.

#include <string_view>

namespace korvex {

class Machine;

int RunMuno(Machine& machine, std::string_view tail);

} // namespace korvex
