#pragma once

// The console file: created fresh or attached to, and mapped shared into the process.

#include "platform/console/console_layout.h"
#include "platform/error.h"

#include <string>

namespace korvex {

struct MappedConsole {
    ConsoleState* state = nullptr;
    bool created = false; // this process made it, so it owns the display
};

// Maps the console at path: creates and initialises it when the file does not exist, attaches
// when it holds a console of this layout, and refuses any other file.
Result<MappedConsole> MapConsole(const std::string& path);
void UnmapConsole(ConsoleState* state);
// A fresh console path in $XDG_RUNTIME_DIR or /tmp.
std::string NewConsolePath();

} // namespace korvex
