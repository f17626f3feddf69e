#pragma once

// A left press on the task bar beside the start button: the task button under the pointer
// brings its window to the front (the front window's own button does nothing). The main loop
// waits for the release afterwards.

namespace korvex {

struct Zul;

void TaskBarClick(Zul& zul);

} // namespace korvex
