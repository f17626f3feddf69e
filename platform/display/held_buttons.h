#pragma once

// Button changes of a host pointer, held until the programs have read them: a click that comes
// and goes between two polls must still be seen by the program, as a real button is held long
// enough to be. A change is applied once a position read has reported the one before.

#include "platform/console/console_layout.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace korvex {

enum class ButtonState { Up, Down };

class HeldButtons {
public:
    // The host's button `bit` (the driver's: 1 left, 2 right) went down or up.
    void Change(int bit, ButtonState state);
    // Applies the next change when its turn has come; true when one was applied.
    bool Apply(ConsoleState& console);
    bool Waiting() const { return !m_pending.empty(); }

private:
    int m_host = 0;            // the host's buttons as they are
    std::deque<int> m_pending; // button states not yet applied
    std::optional<uint32_t> m_applied_at_reads;
};

} // namespace korvex
