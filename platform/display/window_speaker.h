#pragma once

// The PC speaker of the window display: plays the music strings of the console's speaker queue
// as square waves through SDL audio and counts each one as played when its last sample has left
// the queue. The audio device is opened at the first string and closed again after a while of
// silence, so an idle session keeps no audio running. Without a sound device the strings take
// their time in silence, so that a program waiting for one still waits as long.
// Runs on the window display's thread, which has SDL initialised.

#include "platform/console/console_layout.h"

#include <chrono>
#include <cstdint>
#include <deque>

namespace korvex {

class WindowSpeaker {
public:
    using Clock = std::chrono::steady_clock;

    WindowSpeaker() = default;
    ~WindowSpeaker();
    WindowSpeaker(const WindowSpeaker&) = delete;
    WindowSpeaker& operator=(const WindowSpeaker&) = delete;

    // Takes new strings from the queue and counts those played to their end.
    void Update(SpeakerState& speaker, Clock::time_point now);
    // When Update should run next to count the next string's end in time.
    Clock::time_point NextCheck() const;

private:
    struct Playing {
        uint64_t end_byte;        // how many bytes the device has taken once it is over
        Clock::time_point end_at; // when it is over by the clock
    };
    bool OpenDevice();
    void CloseDevice();
    void Queue(const char* music, Clock::time_point now);
    bool Over(const Playing& playing, Clock::time_point now) const;

    uint32_t m_device = 0;
    int m_rate = 0;
    bool m_failed = false; // no sound here: told once, then silent
    uint64_t m_queued_bytes = 0;
    std::deque<Playing> m_playing;
    Clock::time_point m_quiet_since{};
};

} // namespace korvex
