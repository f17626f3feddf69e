/*
 * Turns queued music strings into samples for an SDL audio device and reports when each has ended.
 * Update takes strings from the speaker state, and Queue renders them and records their expected
 * ends in m_playing. Over then tests the front entry, by bytes taken while a device is open and by
 * the clock otherwise. The entries end in the order they were queued, so checking the front one is
 * enough.
 */
#include "platform/display/window_speaker.h"

#include "platform/sound/music.h"
#include "platform/sound/speaker.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace korvex {
namespace {

constexpr int kSampleRate = 44100;
constexpr std::chrono::seconds kCloseAfterQuiet{5};
// A device that stops taking samples does not hold a waiting program for ever.
constexpr std::chrono::seconds kDeviceSlack{1};
constexpr std::chrono::milliseconds kCheckWhilePlaying{2};

} // namespace

WindowSpeaker::~WindowSpeaker() {
    CloseDevice();
}

bool WindowSpeaker::OpenDevice() {
    // A failed attempt is remembered in m_failed, so later strings go straight to the silent path
    // without trying the device or printing the message again.
    if (m_device != 0 || m_failed) {
        return m_device != 0;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "korvex: no sound: %s\n", SDL_GetError());
        m_failed = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    // SDL may grant a rate other than 44100, so RenderMusic has to use m_rate. Format and channel
    // count may not change; SDL converts those itself.
    m_device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        std::fprintf(stderr, "korvex: no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_failed = true;
        return false;
    }
    m_rate = obtained.freq;
    // The byte count restarts with each device. No entry holds an old end_byte, because Update
    // closes the device only when m_playing is empty.
    m_queued_bytes = 0;
    return true;
}

void WindowSpeaker::CloseDevice() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = 0;
    }
}

void WindowSpeaker::Queue(const char* music, Clock::time_point now) {
    MusicScore score = ParseMusic(music);
    auto length = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(MusicSeconds(score)));
    // A string starts when the one before it ends, or now if that moment has passed.
    Clock::time_point start = m_playing.empty() ? now : std::max(now, m_playing.back().end_at);
    if (OpenDevice()) {
        std::vector<int16_t> samples = RenderMusic(score, m_rate);
        uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
        if (bytes > 0 && SDL_QueueAudio(m_device, samples.data(), bytes) == 0) {
            m_queued_bytes += bytes;
        }
        // SDL opens a device paused, so nothing would be heard without this; repeating it on a
        // running device does no harm.
        SDL_PauseAudioDevice(m_device, 0);
    }
    m_playing.push_back({m_queued_bytes, start + length});
}

bool WindowSpeaker::Over(const Playing& playing, Clock::time_point now) const {
    if (m_device == 0) {
        return now >= playing.end_at;
    }
    // Bytes queued so far minus bytes still waiting gives the bytes taken. With two strings of
    // 88200 bytes each and 80000 still waiting, 96400 are taken: the first is over, the second
    // (end_byte 176400) is not.
    uint64_t taken = m_queued_bytes - SDL_GetQueuedAudioSize(m_device);
    return taken >= playing.end_byte || now >= playing.end_at + kDeviceSlack;
}

void WindowSpeaker::Update(SpeakerState& speaker, Clock::time_point now) {
    while (std::optional<std::string> music = TakeMusic(speaker)) {
        Queue(music->c_str(), now);
    }
    while (!m_playing.empty() && Over(m_playing.front(), now)) {
        m_playing.pop_front();
        speaker.played.fetch_add(1, std::memory_order_release);
        m_quiet_since = now;
    }
    if (m_device != 0 && m_playing.empty() && now - m_quiet_since >= kCloseAfterQuiet) {
        CloseDevice();
    }
}

WindowSpeaker::Clock::time_point WindowSpeaker::NextCheck() const {
    if (m_playing.empty()) {
        return m_device != 0 ? m_quiet_since + kCloseAfterQuiet : Clock::time_point::max();
    }
    if (m_device != 0) {
        // The end is measured by the device's progress, which has to be polled; without a device
        // the clock gives the exact moment.
        return Clock::now() + kCheckWhilePlaying;
    }
    return m_playing.front().end_at;
}

} // namespace korvex
