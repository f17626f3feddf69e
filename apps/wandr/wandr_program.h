#pragma once

// One run of the file browser: "init" opens it at C:\, "mouse" handles the click in cursor.dat
// (scrolling, navigating, or adding a file to "wandrer.hrp"); any other word is refused.

#include <string_view>

namespace korvex {

class Machine;

int RunWandr(Machine& machine, std::string_view tail);

} // namespace korvex
