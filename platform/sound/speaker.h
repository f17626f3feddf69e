#pragma once

// The PC speaker: music strings in the speaker's music notation. Every string played is logged,
// one a line, to KORVEX_SPEAKER_LOG when it is set, and queued for a display that plays sound.

#include "platform/console/console_layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

void QueueMusic(SpeakerState& speaker, std::string_view music);
std::optional<std::string> TakeMusic(SpeakerState& speaker);
void LogMusic(std::string_view music);

} // namespace korvex
