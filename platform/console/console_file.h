#pragma once

// The console file: created fresh or attached to, and mapped shared into the process.

#include "platform/console/console_layout.h"
#include "platform/error.h"

#include <functional>
#include <string>

namespace korvex {

struct MappedConsole {
    ConsoleState* state = nullptr;
    bool created = false; // this process made it, so it owns the display
};

// Finishes a console that this process creates, before any other process can attach to it;
// false refuses it, and nothing is created.
using ConsolePreparer = std::function<bool(ConsoleState&)>;

// Maps the console at path: creates and initialises it when the file does not exist, attaches
// when it holds a console of this layout, and refuses any other file (error 64). A console that
// `prepare` refused is error 5.
Result<MappedConsole> MapConsole(const std::string& path, const ConsolePreparer& prepare = {});
void UnmapConsole(ConsoleState* state);
// A fresh console path in $XDG_RUNTIME_DIR or /tmp.
std::string NewConsolePath();

} // namespace korvex
