#include "platform/sound/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace korvex {
namespace {

constexpr double kMiddleCHz = 261.6256;
constexpr int kMiddleCNote = 36; // note numbers count semitones from C of octave 0
constexpr int kHighestNote = 84;
constexpr int16_t kAmplitude = 6000;

// The semitone of each note letter above C, from A to G.
constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};

enum class Articulation { Normal, Legato, Staccato };

struct PlayState {
    int octave = 4;
    int length = 4;
    int tempo = 120;
    Articulation articulation = Articulation::Normal;
};

// Reads through the text, skipping blanks, as the notation allows them anywhere.
class MusicReader {
public:
    explicit MusicReader(std::string_view text) : m_text(text) {}
    bool AtEnd() {
        SkipBlanks();
        return m_at >= m_text.size();
    }
    char Next() {
        SkipBlanks();
        return m_at < m_text.size() ? Upper(m_text[m_at++]) : '\0';
    }
    bool Take(char wanted) {
        SkipBlanks();
        if (m_at < m_text.size() && Upper(m_text[m_at]) == wanted) {
            ++m_at;
            return true;
        }
        return false;
    }
    // A decimal number, when one follows; huge ones stop growing instead of overflowing.
    std::optional<int> Number() {
        SkipBlanks();
        if (m_at >= m_text.size() || !std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
            return std::nullopt;
        }
        int value = 0;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
            value = std::min(value * 10 + (m_text[m_at++] - '0'), 100000);
        }
        return value;
    }
    int Dots() {
        int dots = 0;
        while (Take('.')) {
            ++dots;
        }
        return dots;
    }

private:
    static char Upper(char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) {
            ++m_at;
        }
    }
    std::string_view m_text;
    size_t m_at = 0;
};

double NoteFrequency(int note) {
    return kMiddleCHz * std::pow(2.0, (note - kMiddleCNote) / 12.0);
}

// A note of length 1/length at the tempo lasts 4/length quarter notes; each dot adds half of
// what was added last.
double NoteSeconds(const PlayState& state, int length, int dots) {
    double seconds = 240.0 / (static_cast<double>(length) * state.tempo);
    return seconds * (2.0 - std::pow(0.5, std::min(dots, 8)));
}

double SoundingShare(Articulation articulation) {
    switch (articulation) {
    case Articulation::Legato:
        return 1.0;
    case Articulation::Staccato:
        return 0.75;
    case Articulation::Normal:
        break;
    }
    return 0.875;
}

void AddNote(MusicScore& score, const PlayState& state, int note, MusicReader& reader) {
    int length = std::clamp(reader.Number().value_or(state.length), 1, 64);
    double seconds = NoteSeconds(state, length, reader.Dots());
    if (note < 0) {
        score.notes.push_back({0.0, 0.0, seconds});
        return;
    }
    double sounding = seconds * SoundingShare(state.articulation);
    score.notes.push_back({NoteFrequency(note), sounding, seconds - sounding});
}

void LetterNote(char letter, MusicScore& score, PlayState& state, MusicReader& reader) {
    int note = state.octave * 12 + kSemitones[letter - 'A'];
    if (reader.Take('#') || reader.Take('+')) {
        ++note;
    } else if (reader.Take('-')) {
        --note;
    }
    AddNote(score, state, std::max(note, 0), reader);
}

void NumberedNote(MusicScore& score, PlayState& state, MusicReader& reader) {
    int number = std::clamp(reader.Number().value_or(0), 0, kHighestNote);
    double seconds = NoteSeconds(state, state.length, reader.Dots());
    if (number == 0) {
        score.notes.push_back({0.0, 0.0, seconds});
        return;
    }
    double sounding = seconds * SoundingShare(state.articulation);
    score.notes.push_back({NoteFrequency(number - 1), sounding, seconds - sounding});
}

void MusicMode(MusicScore& score, PlayState& state, MusicReader& reader) {
    switch (reader.Next()) {
    case 'N':
        state.articulation = Articulation::Normal;
        break;
    case 'L':
        state.articulation = Articulation::Legato;
        break;
    case 'S':
        state.articulation = Articulation::Staccato;
        break;
    case 'F':
        score.foreground = true;
        break;
    case 'B':
        score.foreground = false;
        break;
    default:
        break;
    }
}

void Command(char command, MusicScore& score, PlayState& state, MusicReader& reader) {
    switch (command) {
    case 'O':
        state.octave = std::clamp(reader.Number().value_or(state.octave), 0, 6);
        break;
    case '<':
        state.octave = std::max(state.octave - 1, 0);
        break;
    case '>':
        state.octave = std::min(state.octave + 1, 6);
        break;
    case 'L':
        state.length = std::clamp(reader.Number().value_or(state.length), 1, 64);
        break;
    case 'T':
        state.tempo = std::clamp(reader.Number().value_or(state.tempo), 32, 255);
        break;
    case 'P':
        AddNote(score, state, -1, reader);
        break;
    case 'N':
        NumberedNote(score, state, reader);
        break;
    case 'M':
        MusicMode(score, state, reader);
        break;
    default:
        break; // not part of the notation: skipped
    }
}

} // namespace

MusicScore ParseMusic(std::string_view music) {
    MusicScore score;
    PlayState state;
    MusicReader reader(music);
    while (!reader.AtEnd()) {
        char command = reader.Next();
        if (command >= 'A' && command <= 'G') {
            LetterNote(command, score, state, reader);
        } else {
            Command(command, score, state, reader);
        }
    }
    return score;
}

double MusicSeconds(const MusicScore& score) {
    double seconds = 0.0;
    for (const MusicNote& note : score.notes) {
        seconds += note.sounding_s + note.silent_s;
    }
    return std::min(seconds, kMaxMusicSeconds);
}

std::vector<int16_t> RenderMusic(const MusicScore& score, int sample_rate) {
    std::vector<int16_t> samples;
    if (sample_rate <= 0) {
        return samples;
    }
    const size_t limit = static_cast<size_t>(kMaxMusicSeconds * sample_rate);
    double end_s = 0.0; // where the note ends, counted from the start, so rounding cannot add up
    for (const MusicNote& note : score.notes) {
        size_t start = samples.size();
        size_t sounding_end =
            static_cast<size_t>(std::lround((end_s + note.sounding_s) * sample_rate));
        end_s += note.sounding_s + note.silent_s;
        size_t note_end = static_cast<size_t>(std::lround(end_s * sample_rate));
        sounding_end = std::min(sounding_end, limit);
        note_end = std::min(note_end, limit);
        for (size_t i = start; i < sounding_end; ++i) {
            double cycles = static_cast<double>(i - start) * note.frequency_hz / sample_rate;
            samples.push_back(cycles - std::floor(cycles) < 0.5 ? kAmplitude : -kAmplitude);
        }
        samples.resize(std::max(note_end, samples.size()), 0);
    }
    return samples;
}

} // namespace korvex
