#include "platform/sound/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvex {
namespace {

struct NoteCase {
    const char* music;
    double frequency_hz; // of the first note, 0 for a pause
    double sounding_s;
    double silent_s;
};

// At the default tempo of 120 a quarter note lasts half a second.
const NoteCase kNoteCases[] = {
    {"c", 523.25, 0.4375, 0.0625},          // octave 4, length 4, 7/8 sounding
    {"O3A", 440.0, 0.4375, 0.0625},         // octave 3 begins at middle C
    {"o3c", 261.63, 0.4375, 0.0625},        // middle C
    {"o3 c#", 277.18, 0.4375, 0.0625},      // blanks are ignored
    {"o3c+", 277.18, 0.4375, 0.0625},       // + sharpens as # does
    {"o3d-", 277.18, 0.4375, 0.0625},       // - flattens
    {"o3c8.", 261.63, 0.328125, 0.046875},  // a dotted eighth: 3/8 of a second
    {"o3c4..", 261.63, 0.765625, 0.109375}, // two dots: 7/4 of a quarter
    {"mlo3c", 261.63, 0.5, 0.0},            // legato sounds the whole length
    {"mso3c", 261.63, 0.375, 0.125},        // staccato three quarters
    {"t240o3c", 261.63, 0.21875, 0.03125},  // twice the tempo, half the time
    {"l8o3c", 261.63, 0.21875, 0.03125},
    {"n37", 261.63, 0.4375, 0.0625}, // note 37 is middle C
    {"o3>c", 523.25, 0.4375, 0.0625},
    {"o3<c", 130.81, 0.4375, 0.0625},
    {"p4", 0.0, 0.0, 0.5},
    {"n0", 0.0, 0.0, 0.5},
    {"l999t1o9c", 2093.00, 240.0 / (64 * 32) * 0.875, 240.0 / (64 * 32) * 0.125}, // clamped
};

TEST(Music, NotesHaveThePitchAndLengthTheNotationGives) {
    for (const NoteCase& c : kNoteCases) {
        SCOPED_TRACE(c.music);
        MusicScore score = ParseMusic(c.music);
        ASSERT_FALSE(score.notes.empty());
        EXPECT_NEAR(score.notes[0].frequency_hz, c.frequency_hz, 0.01 * c.frequency_hz + 1e-9);
        EXPECT_NEAR(score.notes[0].sounding_s, c.sounding_s, 1e-9);
        EXPECT_NEAR(score.notes[0].silent_s, c.silent_s, 1e-9);
    }
}

TEST(Music, TheInstallersClickIsThreeShortStaccatoNotesInTheForeground) {
    MusicScore score = ParseMusic("msmfo0l64t255cdc");
    EXPECT_TRUE(score.foreground);
    ASSERT_EQ(score.notes.size(), 3u);
    const double length_s = 240.0 / (64 * 255);
    const double expected_hz[] = {32.70, 36.71, 32.70};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(score.notes[i].frequency_hz, expected_hz[i], 0.01);
        EXPECT_NEAR(score.notes[i].sounding_s, length_s * 0.75, 1e-9);
        EXPECT_NEAR(score.notes[i].silent_s, length_s * 0.25, 1e-9);
    }
    EXPECT_NEAR(MusicSeconds(score), 3 * length_s, 1e-9);
}

TEST(Music, ForegroundUnlessBackgroundIsAsked) {
    const std::pair<const char*, bool> cases[] = {
        {"cde", true}, {"mbcde", false}, {"MBcMF", true}, {"mfcmb", false}, {"", true}};
    for (const auto& [music, foreground] : cases) {
        SCOPED_TRACE(music);
        EXPECT_EQ(ParseMusic(music).foreground, foreground);
    }
}

TEST(Music, WhatTheNotationDoesNotKnowIsSkipped) {
    for (const char* music : {"zz!!", "x", "h$%&", "o", "l", "t", "mq", "#-+.", "999999999999"}) {
        SCOPED_TRACE(music);
        EXPECT_TRUE(ParseMusic(music).notes.empty());
    }
    MusicScore score = ParseMusic("c?d");
    EXPECT_EQ(score.notes.size(), 2u);
}

TEST(Music, NoStringPlaysLongerThanTheLimit) {
    std::string long_music = "t32l1";
    long_music.append(240, 'c');
    MusicScore score = ParseMusic(long_music);
    EXPECT_EQ(score.notes.size(), 240u);
    EXPECT_DOUBLE_EQ(MusicSeconds(score), kMaxMusicSeconds);
    EXPECT_EQ(RenderMusic(score, 8000).size(), static_cast<size_t>(kMaxMusicSeconds * 8000));
}

TEST(Music, SamplesAreASquareWaveFollowedBySilence) {
    const int rate = 8000;
    std::vector<int16_t> samples = RenderMusic(ParseMusic("mso3a"), rate); // 440 Hz, 0.5 s
    ASSERT_EQ(samples.size(), 4000u);
    // 0.375 s sound: 3000 samples alternating in half periods of about 9 samples.
    int changes = 0;
    for (size_t i = 1; i < 3000; ++i) {
        ASSERT_NE(samples[i], 0);
        ASSERT_EQ(std::abs(samples[i]), std::abs(samples[0]));
        changes += samples[i] != samples[i - 1] ? 1 : 0;
    }
    EXPECT_NEAR(changes, 2 * 440 * 0.375, 2);
    for (size_t i = 3000; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0);
    }
    EXPECT_TRUE(RenderMusic(ParseMusic("c"), 0).empty());
}

} // namespace
} // namespace korvex
