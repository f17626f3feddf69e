#include "platform/display/held_buttons.h"

namespace korvex {
namespace {

constexpr size_t kMaxPendingButtons = 4;
// A program that polls the mouse reads it many times within this time.
constexpr auto kReaderWindow = std::chrono::milliseconds(12);

} // namespace

void HeldButtons::Change(int bit, ButtonState state) {
    m_host = state == ButtonState::Down ? (m_host | bit) : (m_host & ~bit);
    if (m_pending.size() >= kMaxPendingButtons) {
        m_pending.clear(); // nobody reads the mouse: only the buttons as they are count
    }
    m_pending.push_back(m_host);
}

// Reads are counted as they begin, so two more reads than at the last change mean one has read
// the buttons since.
bool HeldButtons::Apply(ConsoleState& console, Clock::time_point now) {
    uint32_t reads = console.display.mouse_reads.load(std::memory_order_acquire);
    if (reads != m_seen_reads) {
        m_seen_reads = reads;
        m_reads_moved_at = now;
    }
    if (m_applied_at_reads && reads - *m_applied_at_reads < 2) {
        return false;
    }
    m_applied_at_reads.reset();
    if (m_pending.empty()) {
        return false;
    }
    console.mouse.buttons.store(m_pending.front());
    m_pending.pop_front();
    m_applied_at_reads = reads;
    return true;
}

bool HeldButtons::WaitingForAReader(Clock::time_point now) const {
    return Waiting() && now - m_reads_moved_at < kReaderWindow;
}

} // namespace korvex
