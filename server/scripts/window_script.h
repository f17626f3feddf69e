#pragma once

// Window scripts (.zul): a script opens a window and runs hosted applications in it, inside the
// server; afterwards the screen is not rebuilt.

#include <string_view>

namespace korvex {

struct Zul;

// Runs the window script named by an icon's command line.
// FIXME: the window script interpreter is not built yet: this does nothing.
void RunWindowScript(Zul& zul, std::string_view command_line);

} // namespace korvex
