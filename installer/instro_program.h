#pragma once

// INSTRO, the installer: the terms, the folder, the installation, the start-up question and the
// finished screen, operated with the mouse. It runs in the folder of the medium.

#include <string_view>

namespace korvex {

class Machine;

int RunInstro(Machine& machine, std::string_view tail);

} // namespace korvex
