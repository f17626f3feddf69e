#pragma once

// When a display's thread looks at the console: at the frame rate, at half of it after a second
// in which neither the screen nor the input changed, and every millisecond for a short while
// after input was handed to the programs (so that their answer shows at once) or while a held
// button change waits for a program that reads the mouse.

#include "platform/console/console_layout.h"
#include "platform/display/held_buttons.h"

#include <chrono>

namespace korvex {

class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    // Input was handed to the programs: they are woken, and the display watches for the answer.
    void Delivered(DisplayState& display);
    // The screen changed.
    void Changed() { m_active_at = Clock::now(); }
    // Whether the display looks at the screen more often than its frames, just now.
    bool Watching(Clock::time_point now) const { return now < m_watch_until; }
    // Whether the frame `next_tick` has come; if so `next_tick` moves to the frame after it.
    bool Tick(Clock::time_point now, Clock::time_point& next_tick) const;
    // The time to wake: `next_tick`, or within the millisecond while watching or while `buttons`
    // wait for a program that reads the mouse.
    Clock::time_point NextWake(Clock::time_point next_tick, Clock::time_point now,
                               const HeldButtons& buttons) const;

private:
    Clock::time_point m_active_at{}; // the last change of the screen or input
    Clock::time_point m_watch_until{};
};

} // namespace korvex
