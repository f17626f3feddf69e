#pragma once

// The PC speaker's music notation, as BASIC's PLAY statement reads it, turned into notes and
// into the samples of a square wave:
//   A to G      a note of the current octave; "#" or "+" after it sharpens it, "-" flattens it;
//               a length may follow ("C8"), and dots, each adding half of what the last added
//   N n         note number n of the whole range (1 is C of octave 0, 0 is a rest)
//   O n, <, >   the octave (0 to 6; octave 3 begins at middle C), one down, one up
//   L n         the length of the notes that follow (1 whole to 64)
//   P n         a pause of length n, dots allowed
//   T n         the tempo in quarter notes per minute (32 to 255)
//   MN ML MS    normal (7/8 of each note sounds), legato (all of it), staccato (3/4)
//   MF MB       foreground: the program waits until the music has been played; background: it
//               goes on at once
// Letters may be of either case and blanks are ignored. Whatever the notation does not know is
// skipped and numbers out of range are taken to the nearest allowed value, so any string plays
// and none can make the speaker play for longer than kMaxMusicSeconds.

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvex {

inline constexpr double kMaxMusicSeconds = 30.0;

struct MusicNote {
    double frequency_hz; // 0 for a pause
    double sounding_s;   // the time the tone sounds
    double silent_s;     // the silence after it, before the next note
};

struct MusicScore {
    std::vector<MusicNote> notes;
    bool foreground = true; // BASIC plays in the foreground unless MB says otherwise
};

MusicScore ParseMusic(std::string_view music);
// The time the whole score takes, at most kMaxMusicSeconds.
double MusicSeconds(const MusicScore& score);
// The score as signed 16-bit samples of a square wave at the given rate, cut at kMaxMusicSeconds.
std::vector<int16_t> RenderMusic(const MusicScore& score, int sample_rate);

} // namespace korvex
