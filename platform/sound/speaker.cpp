#include "platform/sound/speaker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace korvex {

void QueueMusic(SpeakerState& speaker, std::string_view music) {
    uint32_t tail = speaker.tail.load(std::memory_order_relaxed);
    if (tail - speaker.head.load(std::memory_order_acquire) >= kSpeakerQueueSize) {
        return; // a speaker that is still busy drops what comes on top
    }
    char* slot = speaker.music[tail % kSpeakerQueueSize];
    size_t length = std::min(music.size(), static_cast<size_t>(kMusicLength - 1));
    std::memcpy(slot, music.data(), length);
    slot[length] = '\0';
    speaker.tail.store(tail + 1, std::memory_order_release);
}

std::optional<std::string> TakeMusic(SpeakerState& speaker) {
    uint32_t head = speaker.head.load(std::memory_order_relaxed);
    if (head == speaker.tail.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    std::string music(speaker.music[head % kSpeakerQueueSize]);
    speaker.head.store(head + 1, std::memory_order_release);
    return music;
}

void LogMusic(std::string_view music) {
    const char* path = std::getenv("KORVEX_SPEAKER_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream log(path, std::ios::app | std::ios::binary);
    log << music << '\n';
}

} // namespace korvex
