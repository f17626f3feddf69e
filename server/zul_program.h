#pragma once

// One run of the desktop server: the boot, the desktop and its main loop, and the one handler
// that takes every error.

#include <string_view>

namespace korvex {

class Machine;

// Exit status 0 at shutdown, 1 after a boot failure or the error screen.
int RunZul(Machine& machine, std::string_view tail);

} // namespace korvex
