/*
 * Paces a display's thread: it decides when a frame is due and how long the thread may sleep until
 * then. Delivered and Changed record activity, which Tick reads to choose the frame rate and
 * NextWake to shorten the sleep. The caller keeps `next_tick` and passes it to both.
 */
#include "platform/display/frame_pacing.h"

#include "platform/display/idle_wait.h"

#include <algorithm>

namespace korvex {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);
constexpr auto kQuietFramePeriod = std::chrono::microseconds(33333);
constexpr auto kQuietAfter = std::chrono::seconds(1);
constexpr auto kWatchAfterInput = std::chrono::milliseconds(12);
constexpr auto kWatchStep = std::chrono::milliseconds(1);

} // namespace

void FramePacing::Delivered(DisplayState& display) {
    display.input_events.fetch_add(1, std::memory_order_release);
    SignalDisplayChange(display);
    m_active_at = Clock::now();
    // For 12 ms from here NextWake cuts each sleep to 1 ms at most, however far off the next frame
    // is.
    m_watch_until = m_active_at + kWatchAfterInput;
}

bool FramePacing::Tick(Clock::time_point now, Clock::time_point& next_tick) const {
    if (now < next_tick) {
        return false;
    }
    const auto period = now - m_active_at < kQuietAfter ? kFramePeriod : kQuietFramePeriod;
    next_tick += period;
    // A tick that is a little late keeps the grid: 5 ms late at 16667 us, the next is due 11667 us
    // from now. One that is 40 ms late would still lie in the past, so the grid restarts at `now`
    // and the missed frames are dropped, not caught up in a burst.
    next_tick = next_tick < now ? now + period : next_tick;
    return true;
}

FramePacing::Clock::time_point FramePacing::NextWake(Clock::time_point next_tick,
                                                     Clock::time_point now,
                                                     const HeldButtons& buttons) const {
    if (Watching(now) || buttons.WaitingForAReader(now)) {
        return std::min(next_tick, now + kWatchStep);
    }
    return next_tick;
}

} // namespace korvex
