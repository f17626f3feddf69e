#pragma once

// One run of the labyrinth game: "INIT" builds a new labyrinth and places the player, "DRAW"
// plays the click from cursor.dat and draws the view; any other word is refused.

#include <string_view>

namespace korvex {

class Machine;

int RunMazo(Machine& machine, std::string_view tail);

} // namespace korvex
