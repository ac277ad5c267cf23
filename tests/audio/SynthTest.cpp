/*
 * Tests the path from note text to sound: the sequencer turns names and beats into timed calls,
 * envelopes shape a level over time, and the synth mixes voices into a stereo buffer that later
 * steps filter, scale or trim. Expected values follow from the 48000 Hz sample rate and from equal
 * temperament. Pitch tests measure the rendered buffer instead of looking at oscillator internals.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Sequencer.h"

using namespace eng;
using namespace audiotest;

TEST(Sequencer, NotesAndScales) {
    struct NoteCase {
        const char* name;
        int midi;
    };
    // The number is 12 * (octave + 1) plus the semitone within the octave, so F#3 is 48 + 6 = 54
    // and Bb2 is 36 + 10 = 46. Letter case doesn't matter.
    for (const NoteCase c :
         {NoteCase{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"c-1", 0}, {"G9", 127}})
        EXPECT_EQ(Sequencer::ParseNote(c.name), c.midi) << c.name;
    // C10 is well formed but would be 132, above the top note 127. A trailing blank is refused
    // too, so the whole text has to match.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C10", "C4 "})
        EXPECT_FALSE(Sequencer::ParseNote(bad)) << bad;

    struct DegreeCase {
        int degree, midi;
    };
    // Five degrees make an octave, at 0, 2, 4, 7 and 9 semitones above C4. Negative degrees round
    // down to the lower octave: -6 is two octaves down plus degree 4, so 60 - 24 + 9 = 45.
    for (const DegreeCase c :
         {DegreeCase{0, 60}, {1, 62}, {2, 64}, {3, 67}, {4, 69}, {5, 72}, {-1, 57}, {-5, 48}, {-6, 45}})
        EXPECT_EQ(Sequencer::Pentatonic(c.degree), c.midi) << c.degree;
    EXPECT_FLOAT_EQ(Sequencer::Frequency(69), 440.0f);
    EXPECT_NEAR(Sequencer::Frequency(60), 261.63f, 0.01f);
}

TEST(Sequencer, MelodyPlacesNotesInBeatsAndSkipsBadTokens) {
    Sequencer seq(120);                          // half a second a beat
    std::vector<std::pair<float, float>> heard;  // (at, seconds)
    const int track =
        seq.AddTrack([&](Synth&, float at, float, float len, float) { heard.emplace_back(at, len); });
    LogCapture log;
    // The melody starts at beat 1. The rest moves time on from beat 2 to 2.5, but the bad token
    // takes no time, so G4 starts at beat 3 and the returned end is in beats, not seconds.
    const float end = seq.Melody(track, 1, "C4/1 r/.5 E4/.5 X9/1 G4/2");
    EXPECT_FLOAT_EQ(end, 5.0f);
    EXPECT_EQ(log.lines.size(), 1u);
    seq.Chord(track, 0, 1, "C3 E3 G3");
    Synth s(0.01f);
    seq.Render(s);
    // Notes arrive in the order they were added, not by start time, so the chord at beat 0 comes
    // last.
    const std::vector<std::pair<float, float>> expected = {{0.5f, 0.5f}, {1.25f, 0.25f}, {1.5f, 1.0f},
                                                           {0, 0.5f},    {0, 0.5f},      {0, 0.5f}};
    EXPECT_EQ(heard, expected);
}

TEST(Envelope, RisesHoldsAndEndsExactlyOnZero) {
    Envelope env({.attack = 0.01f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f}, 0.2f);
    // Attack and decay run inside the 0.2 s hold and only the release is added to it, which gives
    // 0.3 s.
    EXPECT_EQ(env.Frames(), static_cast<size_t>(0.3f * AudioClip::kSampleRate));
    std::vector<float> v;
    while (!env.Done()) v.push_back(env.Next());
    EXPECT_FLOAT_EQ(v[479], 1.0f);       // top of the attack
    EXPECT_NEAR(v[9599], 0.5f, 0.001f);  // settled on the sustain by the end of the hold
    EXPECT_LT(v[9700], 0.5f);            // releasing
    EXPECT_NEAR(v.back(), 0.0f, 1e-4f);
    // A straight attack over 480 frames climbs about 0.0021 a frame, just under this limit.
    for (size_t i = 1; i < v.size(); ++i) ASSERT_LT(std::fabs(v[i] - v[i - 1]), 0.003f) << i;  // no steps
}

TEST(Synth, OscillatorsPlayTheirPitch) {
    for (const Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        Synth s(0.5f);
        s.Add(0,
              Tone{.wave = w, .pitch = 1000, .hold = 0.5f, .env = {0.001f, 0.01f, 1, 0.001f}, .gain = 0.5f});
        const std::vector<float> out(s.Samples().begin(), s.Samples().end());
        EXPECT_NEAR(Frequency(out, AudioClip::kSampleRate), 1000.0, 6.0) << static_cast<int>(w);
        // A gain of 0.5 comes to about 0.354 on each side, which leaves some room for overshoot in
        // waves with sharp edges.
        EXPECT_LT(s.Peak(), 0.5f) << static_cast<int>(w);  // panned centre: -3 dB a side
    }
}

TEST(Synth, PitchedVoicesSoundAtTheirNote) {
    struct Case {
        const char* what;
        std::function<void(Synth&)> add;
    };
    const Case cases[] = {
        {"pluck", [](Synth& s) { s.Add(0, Pluck{.pitch = 440, .decay = 2, .hold = 0.5f, .gain = 0.5f}); }},
        {"bell",
         [](Synth& s) { s.Add(0, Bell{.pitch = 440, .ratio = 1, .index = 0.3f, .decay = 3, .gain = 0.5f}); }},
        {"knock",
         [](Synth& s) {
             // One non-zero level, with bend and click at zero, leaves a single steady pitch to
             // measure.
             s.Add(
                 0,
                 Knock{
                     .pitch = 440, .levels = {1, 0, 0, 0}, .decay = 2, .bend = 0, .click = 0, .gain = 0.5f});
         }},
    };
    for (const Case& c : cases) {
        Synth s(0.5f);
        c.add(s);
        // Skip the strike; measure the ring.
        const std::vector<float> ring(s.Samples().begin() + 4800, s.Samples().begin() + 19200);
        EXPECT_NEAR(PitchNear(ring, 440, AudioClip::kSampleRate), 440.0, 5.0) << c.what;
    }
}

TEST(Synth, LoopModeWrapsNotesAndEffectsRoundTheSeam) {
    // A note that starts near the end of a loop comes back in at the start, reverb and filter included:
    // the last and first frames then join as smoothly as any two neighbours.
    for (const bool loop : {false, true}) {
        Synth s(1.0f, loop);
        // Start, hold and release add up to 1.5 s in a buffer of 1 s. The note is therefore still
        // held at the end, and half a second of it has to wrap when looping.
        s.Add(0.8f, Tone{.wave = Wave::Triangle,
                         .pitch = 220,
                         .hold = 0.4f,
                         .env = {0.02f, 0.1f, 0.8f, 0.3f},
                         .gain = 0.5f});
        s.AddReverb({.room = 0.7f, .damping = 0.4f}, 1.0f);
        s.LowPass(3000);
        const auto v = s.Samples();
        const size_t n = s.Frames(), ms10 = 480;
        const double head = Rms(v, 0, ms10), tail = Rms(v, n - ms10, n);
        EXPECT_GT(tail, 0.05);
        if (loop) {
            EXPECT_NEAR(20 * std::log10(head / tail), 0.0, 1.0);
            float worst = 0;
            for (size_t i = 1; i < n; ++i) worst = std::max(worst, std::fabs(v[2 * i] - v[2 * i - 2]));
            EXPECT_LE(std::fabs(v[0] - v[2 * n - 2]), worst);
        } else {
            // Without wrapping nothing sounds before 0.8 s, so the head is exactly zero and needs
            // no tolerance.
            EXPECT_EQ(head, 0.0);
        }
    }
}

TEST(Synth, ShapingHelpers) {
    Synth s(1.0f, false, 3);
    s.Add(0, Tone{.pitch = 500, .hold = 0.2f, .env = {0.01f, 0.05f, 0.5f, 0.05f}, .gain = 0.2f});
    s.Normalize(0.8f);
    EXPECT_FLOAT_EQ(s.Peak(), 0.8f);
    // Each step works on the buffer the one before left behind, so the order of these calls
    // matters.
    s.NormalizeLoudness(-12, 0.5f);  // the peak limit wins
    EXPECT_FLOAT_EQ(s.Peak(), 0.5f);
    s.NormalizeLoudness(-30, 0.9f);
    EXPECT_NEAR(s.Loudness(), -30, 0.01f);
    // The note lasts 0.25 s with its release; the rest of the one-second buffer is silence to cut.
    s.TrimTail(-60);
    EXPECT_LT(s.Seconds(), 0.3f);
    EXPECT_EQ(s.Samples().back(), 0.0f);
    EXPECT_GE(s.Random(2, 3), 2.0f);
}
