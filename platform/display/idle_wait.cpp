/*
 * Puts polling programs to sleep on a futex word in the shared console and wakes them when
 * something happens. PacingDisplay passes each idle poll to an IdlePacer, which counts them and in
 * the end calls WaitForDisplayChange; SignalDisplayChange is the other half, called where input is
 * delivered. WaitUntilPlayed stands apart and simply checks a counter at intervals.
 */
#include "platform/display/idle_wait.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <thread>

namespace korvex {
namespace {

constexpr std::chrono::milliseconds kPlayedCheck{2};

// The futex calls leave out FUTEX_PRIVATE_FLAG: sleepers and wakers are different processes
// that share the word through the console's file mapping.
uint32_t* FutexWord(std::atomic<uint32_t>& word) {
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    return reinterpret_cast<uint32_t*>(&word);
}

class PacingDisplay final : public Display {
public:
    PacingDisplay(ConsoleState& console, IdleSleep when) : m_pacer(console.display, when) {}
    void Idle() override { m_pacer.AtIdlePoll(); }

private:
    IdlePacer m_pacer;
};

} // namespace

void SignalDisplayChange(DisplayState& display) {
    // The word must change before the wake call: a program that has read the old value but is not
    // yet asleep then finds a different one in FUTEX_WAIT and returns at once.
    display.wake.fetch_add(1, std::memory_order_release);
    syscall(SYS_futex, FutexWord(display.wake), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void WaitForDisplayChange(DisplayState& display, uint32_t seen, std::chrono::microseconds timeout) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    // timespec wants whole seconds and the rest apart: 25000 us becomes 0 s and 25000000 ns.
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout - seconds);
    timespec relative{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
    // A changed word, a timeout or a signal all simply end the wait.
    syscall(SYS_futex, FutexWord(display.wake), FUTEX_WAIT, seen, &relative, nullptr, 0);
}

void IdlePacer::AtIdlePoll() {
    if (m_when == IdleSleep::WhileAWindowShows &&
        m_display.owner_pid.load(std::memory_order_relaxed) == 0) {
        return;
    }
    // `wake` is read before the input counter. Input that arrives after these loads has moved the
    // word on by the time of the wait, so the wait ends immediately instead of sleeping through
    // it.
    uint32_t wake = m_display.wake.load(std::memory_order_acquire);
    uint32_t input = m_display.input_events.load(std::memory_order_acquire);
    if (input != m_seen_input) {
        m_seen_input = input;
        m_idle_polls = 0;
        return;
    }
    // The first three idle polls return at once and the fourth sleeps. The count is not reset by
    // sleeping, so each later idle poll sleeps too until new input clears it.
    if (++m_idle_polls < kIdlePollsBeforeWait) {
        return;
    }
    WaitForDisplayChange(m_display, wake, kIdleWait);
}

std::unique_ptr<Display> AttachedWindowDisplay(ConsoleState& console) {
    return std::make_unique<PacingDisplay>(console, IdleSleep::WhileAWindowShows);
}

std::unique_ptr<Display> HeadlessDisplay(ConsoleState& console) {
    return std::make_unique<PacingDisplay>(console, IdleSleep::Always);
}

void WaitUntilPlayed(ConsoleState& console, uint32_t count, std::chrono::milliseconds limit) {
    auto give_up = std::chrono::steady_clock::now() + limit;
    // The signed difference stays right when the counter wraps: played 0xFFFFFFFE against count 1
    // gives -3, so there are three still to wait for.
    while (static_cast<int32_t>(console.speaker.played.load(std::memory_order_acquire) - count) <
           0) {
        if (console.display.owner_pid.load() == 0 || console.powered_off.load() != 0 ||
            std::chrono::steady_clock::now() >= give_up) {
            return;
        }
        std::this_thread::sleep_for(kPlayedCheck);
    }
}

} // namespace korvex
