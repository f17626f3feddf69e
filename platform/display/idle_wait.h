#pragma once

// Cheap waiting while a window shows the console. The programs poll in tight loops, as they were
// written to; a poll that finds nothing new is an idle poll, and after a few in a row the program
// sleeps until the window delivers input, for kIdleWait at most. So an idle desktop costs close to
// nothing, a mouse move still reaches the program at once, and headless runs that an input script
// drives never wait. The bound keeps a program that waits for the clock more exact than the
// PC's own timer was: it ticked 18.2 times a second, so a program saw the time move in steps of
// 55 ms, and a sleeper sees it at most half a step late. A headless run without an input script
// sleeps the same way: nothing can wake it but the bound.
//
// The window wakes the sleepers through a futex word in the shared console, so a program of any
// process of the session, not only the one that drives the window, sleeps and wakes the same way.

#include "platform/console/console_layout.h"
#include "platform/display/display.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace korvex {

inline constexpr int kIdlePollsBeforeWait = 4;
inline constexpr std::chrono::microseconds kIdleWait{25000};

// Tells every sleeper that input arrived or the window went away.
void SignalDisplayChange(DisplayState& display);
// Sleeps until the display's wake word differs from `seen`, or the timeout passes.
void WaitForDisplayChange(DisplayState& display, uint32_t seen, std::chrono::microseconds timeout);

// When idle polls sleep: only while a window shows the console, or at every run of them (a
// headless run without an input script, which waits for input that can never come).
enum class IdleSleep { WhileAWindowShows, Always };

// Counts a program's idle polls and puts it to sleep when they run on.
class IdlePacer {
public:
    explicit IdlePacer(DisplayState& display, IdleSleep when = IdleSleep::WhileAWindowShows)
        : m_display(display), m_when(when) {}
    // At a poll that played no scripted event.
    void AtIdlePoll();

private:
    DisplayState& m_display;
    IdleSleep m_when;
    uint32_t m_seen_input = 0;
    int m_idle_polls = 0;
};

// The display of a program that attached to a console whose window another process drives: it
// shows nothing itself and only paces its idle polls.
std::unique_ptr<Display> AttachedWindowDisplay(ConsoleState& console);
// The display of a headless run: nothing to show, and no input but the script's. Without a
// script its idle polls sleep, so that a program waiting for a key costs nothing while it waits.
std::unique_ptr<Display> HeadlessDisplay(ConsoleState& console);

// Waits until the speaker has played `count` music strings (counted as its `played` counter
// counts them), the window is gone, the PC is off, or the limit has passed.
void WaitUntilPlayed(ConsoleState& console, uint32_t count, std::chrono::milliseconds limit);

} // namespace korvex
