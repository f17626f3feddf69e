#pragma once

// The terminal on standard input and output while the terminal display shows the console: its
// modes taken over (keys one by one without echo, the display's screen modes), and given back as
// they were found on every way out: the display's end, and the signals that end a process
// (Ctrl+C, kill, a hang-up, a crash), after which the signal takes its course. What the
// programs write to standard error meanwhile is kept aside and shown when the terminal is back.
//
// Ctrl+C stays the terminal's interrupt, so it ends the session's programs as it ends any
// program; Ctrl+Z stops nothing, since a stopped display would leave the terminal in its modes.

#include "platform/display/terminal_output.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Whether standard input and output are both a terminal.
bool StandardStreamsAreTerminal();
// Takes the terminal over; the reason when it cannot. Only one takeover at a time.
std::optional<std::string> EnterTerminalModes();
// Gives the terminal back as it was found; nothing when it is not taken over.
void LeaveTerminalModes();
// The terminal's size, or 80x25 when it does not tell.
TerminalSize CurrentTerminalSize();

// Writes all the bytes to the terminal; false when it has gone (a hang-up).
bool WriteToTerminal(std::string_view bytes);

} // namespace korvex
