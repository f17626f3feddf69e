#pragma once

// The clock of the task bar and the screen saver, kept by the waiting loops of the server.

namespace korvex {

struct Zul;

// The clock step of every waiting loop: clears the clock field once a minute (in the first step
// of second 00), writes HH:MM over it, then runs the pointer step.
void ClockStep(Zul& zul);
void RedrawClock(Zul& zul);

// Once per idle pass of the main loop: arms the idle deadline, and when it has come runs the
// saver command with the screen saved around it.
void ScreenSaverStep(Zul& zul);
// Whether the deadline armed `delay` seconds before it has come at `now`. A deadline past
// midnight comes after midnight too: the time is measured from the arming, across midnight.
bool SaverDue(double now, double deadline, double delay);

} // namespace korvex
