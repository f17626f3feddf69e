#pragma once

// Button changes of a host pointer, held until the programs have read them: a click that comes
// and goes between two polls must still be seen by the program, as a real button is held long
// enough to be. A change is applied once a position read has reported the one before.

#include "platform/console/console_layout.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace korvex {

enum class ButtonState { Up, Down };

class HeldButtons {
public:
    using Clock = std::chrono::steady_clock;

    // The host's button `bit` (the driver's: 1 left, 2 right) went down or up.
    void Change(int bit, ButtonState state);
    // Applies the next change when its turn has come; true when one was applied. Notes, at `now`,
    // whether the programs have read the mouse since the last call.
    bool Apply(ConsoleState& console, Clock::time_point now);
    bool Waiting() const { return !m_pending.empty(); }
    // A change waits for a program that reads the mouse: the display looks again within the
    // millisecond. One that waits for a program that never reads the mouse (a prompt reads only
    // keys) is looked for at the frames' pace only, or the display would wake every millisecond
    // for ever.
    bool WaitingForAReader(Clock::time_point now) const;

private:
    int m_host = 0;            // the host's buttons as they are
    std::deque<int> m_pending; // button states not yet applied
    std::optional<uint32_t> m_applied_at_reads;
    uint32_t m_seen_reads = 0;
    Clock::time_point m_reads_moved_at{}; // when the programs last read the mouse, as last seen
};

} // namespace korvex
