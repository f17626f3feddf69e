#pragma once

// Window scripts (.zul): a script opens a window and runs hosted applications in it, inside the
// server; afterwards the screen is not rebuilt.

#include <string_view>

namespace korvex {

struct Zul;

// How often a script that runs without reaching a `pause` reads the input: once in this many
// lines read, so that the person at the desktop can still leave it with the right button and it
// hears the power-off, while a script that reaches its `pause` reads nothing before it.
inline constexpr int kLinesBetweenInputReads = 5000;

// Runs the window script named by an icon's command line (the file name unchanged, relative to
// the current folder unless it holds a path) until it ends: the interpreter table is read, the
// lines run one after another, and at the end the window the script created is closed. While it
// runs, ScriptActive keeps windows from being closed, maximised, resized or deleted. A script
// opened from an icon while another runs (during its `pause`) does nothing.
void RunWindowScript(Zul& zul, std::string_view command_line);

} // namespace korvex
