#pragma once

// `korvex shot CONSOLE NAME`: a shot of a running session's screen, taken from outside.

#include <string>

namespace korvex {

// Maps the console file read-only and writes the shot NAME into KORVEX_SHOTS (default the current
// folder). Refuses a file that is not a console of this layout. Returns the exit status: 0 when
// the shot was written, 1 otherwise, with a message on standard error.
int ShotCommand(const std::string& console_path, const std::string& name);

} // namespace korvex
