#pragma once

// The shutdown: the screen darkened by a diagonal sweep, the box with "shutdown...", the window
// table saved to desktop.dat, the rest of the screen blacked out, the text screen, the end.

namespace korvex {

struct Zul;

// Thrown by the shutdown to end the run; the program's one handler turns it into exit status 0.
struct ShutdownComplete {};

[[noreturn]] void Shutdown(Zul& zul);

} // namespace korvex
