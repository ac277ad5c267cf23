/*
 * Builds the game's sounds in code: each maker function adds bells, tones, knocks and noise to a
 * Synth, treats the mix and takes the finished clip out of it. One-shot effects end in Finish,
 * while the two loops, BGM and CREATE, use a wrapping Synth and set their own level. The SoundBank
 * constructor runs Synthesize for each name through RunAsync; Synthesize finds the maker with
 * MakerFor. The clips are collected in kNames order, so clips_[i] belongs to kNames[i], and Get
 * relies on that pairing.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Worker.h"

namespace eng {

namespace {

// A name that does not parse falls back to A4 (MIDI 69, 440 Hz) without a log line, so a typo in a
// maker shows up as a wrong pitch.
float Hz(std::string_view note) {
    return Sequencer::Frequency(Sequencer::ParseNote(note).value_or(69));
}

// A clear bell with a little glassy shimmer above it and a pure fundamental for warmth.
void Chime(Synth& s, float at, float hz, float gain, float pan, float length = 1.1f) {
    // All three layers start together and scale with length: at 1.1 the upper bell decays over
    // about 0.5, less than half the main one, so the shimmer dies first. Its pan is mirrored to
    // give width.
    s.Add(at, Bell{.pitch = hz,
                   .ratio = 2,
                   .index = 1.4f,
                   .indexDecay = 0.15f,
                   .decay = length,
                   .gain = gain,
                   .pan = pan});
    s.Add(at, Bell{.pitch = hz * 2,
                   .ratio = 3.5f,
                   .index = 0.8f,
                   .indexDecay = 0.08f,
                   .decay = length * 0.45f,
                   .gain = gain * 0.25f,
                   .pan = -pan});
    s.Add(at, Tone{.pitch = hz,
                   .hold = 0.01f,
                   .env = {0.002f, 0.5f, 0, length * 0.7f},
                   .gain = gain * 0.35f,
                   .pan = pan});
}

// Effects peak no higher than this, leaving room for a few of them to overlap the music.
constexpr float kMaxPeak = 0.7f;

// Finishing touches shared by the one-shot effects: no DC, no step at either end, the silent tail cut,
// and the level set by loudness (dB of the loudest 50 ms), so effects sit together however they peak.
AudioClipPtr Finish(Synth& s, std::string_view name, float loudness) {
    // The order matters: the filter can move the first samples off zero, so the fade follows it,
    // and the level is set last, on the clip as it will be heard. The gains inside an effect
    // therefore chiefly balance its layers; to make a whole effect louder, change the loudness
    // passed in.
    s.HighPass(30);
    s.FadeIn(0.001f);
    s.TrimTail(-60);
    s.NormalizeLoudness(loudness, kMaxPeak);
    return std::move(s).TakeClip(std::string(name));
}

// ---- music --------------------------------------------------------------------------------------

// Eight bars at 75 bpm in C major pentatonic: soft pads, a plucked melody, a harp figure, a round bass
// and a few bells, in a small room. Rendered round the seam so the tune loops without a joint.
AudioClipPtr Bgm() {
    constexpr float kBeatsPerBar = 4;
    // Each chord needs four names with single spaces between them, because the bar loop below uses
    // notes[0] to notes[3]. The first is the bass; the others make the pad and the harp.
    constexpr std::array<std::string_view, 8> kChords = {"C3 G3 D4 E4", "A2 E3 C4 G4", "D3 A3 C4 E4",
                                                         "G2 D3 A3 D4", "C3 G3 E4 A4", "A2 E3 G3 D4",
                                                         "D3 A3 E4 G4", "G2 D3 A3 C4"};
    // Each bar's tokens add up to four beats, as in 1 + .5 + .5 + 1.5 + .5 for the first. The loop
    // restarts the melody at every bar, so a longer one would run over the next and a shorter one
    // would leave a gap.
    constexpr std::array<std::string_view, 8> kMelody = {
        "E5/1 G5/.5 A5/.5 G5/1.5 E5/.5",     "D5/1 C5/.5 D5/.5 E5/2",
        "A4/1 C5/.5 D5/.5 E5/1 D5/1",        "C5/.5 A4/.5 G4/2.5 r/.5",
        "E5/.5 G5/.5 C6/1 A5/1 G5/1",        "E5/1.5 G5/.5 A5/1 E5/1",
        "D5/1 E5/.5 G5/.5 A5/1 G5/.5 E5/.5", "D5/2.5 r/1.5"};
    constexpr std::array<std::string_view, 4> kBells = {"G6", "A6", "E6", "D6"};

    Sequencer seq(75);
    // 32 beats at 75 bpm make 25.6 s. The second argument is true for the clips that loop, where
    // sound running past the end is carried round to the start.
    Synth s(seq.Seconds(kBeatsPerBar * kChords.size()), true, 7);

    const auto padVoice = [](Synth& out, float at, float hz, float len, float vel) {
        // Unfiltered here: the whole pad layer goes through one low-pass instead, which is far cheaper.
        out.Add(at, Tone{.wave = Wave::Triangle,
                         .pitch = hz,
                         .hold = len,
                         .env = {0.9f, 1.5f, 0.7f, 1.8f},
                         .gain = 0.06f * vel,
                         .detune = 6,
                         .vibratoHz = 0.3f,
                         .vibratoCents = 3});
    };
    // The pads are most of the work: each half of the tune renders into its own layer on its own thread.
    constexpr float kHalf = kBeatsPerBar * kChords.size() / 2;
    // Two tracks share one voice because Render picks notes by track; this is how each half can be
    // rendered by itself.
    const int padFirst = seq.AddTrack(padVoice), padSecond = seq.AddTrack(padVoice);
    const int bass = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        out.Add(at, Tone{.wave = Wave::Triangle,
                         .pitch = hz,
                         .hold = len,
                         .env = {0.015f, 1.2f, 0.4f, 0.45f},
                         .gain = 0.11f * vel,
                         .lowPass = 500});
    });
    const int melody = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        out.Add(at, Pluck{.pitch = hz,
                          .decay = 1.8f,
                          .brightness = 0.35f,
                          .hold = len + 0.05f,
                          .release = 0.3f,
                          .gain = 0.28f * vel,
                          .pan = 0.15f});
    });
    const int harp = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        out.Add(at, Pluck{.pitch = hz,
                          .decay = 1.3f,
                          .brightness = 0.3f,
                          .hold = len * 1.6f,
                          .release = 0.35f,
                          .gain = 0.12f * vel,
                          .pan = -0.35f});
    });
    // The length argument is ignored: a bell rings for its own decay however long its note is
    // written.
    const int bell = seq.AddTrack([](Synth& out, float at, float hz, float, float vel) {
        out.Add(at, Bell{.pitch = hz,
                         .ratio = 3.5f,
                         .index = 1.1f,
                         .indexDecay = 0.3f,
                         .decay = 2.6f,
                         .attack = 0.004f,
                         .gain = 0.05f * vel,
                         .pan = -0.5f});
    });

    // Everything comes a quarter beat late, so the loop joins between notes rather than on a downbeat.
    constexpr float kLead = 0.25f;
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        const float at = kBeatsPerBar * static_cast<float>(bar) + kLead;
        std::vector<int> notes;
        std::string_view rest = kChords[bar];
        while (!rest.empty()) {
            const size_t sp = rest.find(' ');
            notes.push_back(Sequencer::ParseNote(rest.substr(0, sp)).value_or(60));
            rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
        }
        // Bar 3 starts at beat 12.25 and bar 4 at 16.25, so the split at 16 falls between them.
        // Pads of the second half are written from the start of their own layer, bar 4 at 16.25 -
        // 16 = 0.25, and moved into place when that layer is mixed in.
        const bool late = at >= kHalf;
        for (size_t i = 1; i < notes.size(); ++i)
            seq.Note(late ? padSecond : padFirst, late ? at - kHalf : at, kBeatsPerBar, notes[i],
                     i == 1 ? 0.8f : 1.0f);
        seq.Note(bass, at, 2, notes[0]);
        seq.Note(bass, at + 2, 1.5f, notes[1], 0.6f);
        // Rises through the upper notes, then repeats the middle one an octave up: the first bar
        // plays G3 D4 E4 D5. The half-beat offset below puts the harp between the beats, clear of
        // the bass.
        const int arp[4] = {notes[1], notes[2], notes[3], notes[2] + 12};
        for (int i = 0; i < 4; ++i)
            seq.Note(harp, at + 0.5f + static_cast<float>(i), 0.5f, arp[i], i % 2 ? 0.75f : 1.0f);
        seq.Melody(melody, at, kMelody[bar], bar % 2 ? 0.9f : 1.0f);
        if (bar % 2 == 0) seq.Chord(bell, at, 2, kBells[bar / 2], 1.0f);
    }
    // 16.25 beats last 13 s, so a layer is 15.2 s long. The fourth chord of each half starts at
    // beat 12.25 and holds four beats, so it is let go at 13 s; the extra 2.2 s has to stay longer
    // than the pad's 1.8 s release.
    const float padLayer = seq.Seconds(kHalf + kLead) + 2.2f;  // the last chord's release included
    Synth first(padLayer, false, 8), second(padLayer, false, 9);
    // The jobs hold seq and the layer by reference, so both must outlive them and no note may be
    // added while they run. track is copied because this helper may have returned before a job
    // reads it.
    const auto renderPads = [&seq](Synth& layer, int track) {
        return RunAsync([&seq, &layer, track] {
            seq.Render(layer, track);
            layer.LowPass(1100);
        });
    };
    auto firstDone = renderPads(first, padFirst);
    auto secondDone = renderPads(second, padSecond);
    for (int track = 0; track < seq.TrackCount(); ++track)
        if (track != padFirst && track != padSecond) seq.Render(s, track);
    // The layers are incomplete until both jobs end, so the waits come before the mixing. When the
    // bank is built this function is itself a RunAsync job, so RunAsync must be able to run these
    // two while their caller blocks.
    firstDone.get();
    secondDone.get();
    // The halves overlap: the first layer runs to 15.2 s, while the second starts at 12.8 s and
    // ends at 28 s, 2.4 s past the end of the loop. Reverb comes after both, so the pads share the
    // room with the other instruments.
    s.Add(0, first);
    s.Add(seq.Seconds(kHalf), second);  // its tail wraps round to the start
    s.AddReverb({.room = 0.72f, .damping = 0.5f}, 0.9f);
    s.HighPass(35);
    // Music sits well under the effects: an RMS of about -24 dB.
    s.Gain(std::pow(10.0f, -24.0f / 20) / s.Rms());
    // This can only turn the tune down: it acts when the gain above leaves a peak over 0.5, and
    // the RMS then ends below -24 dB.
    if (s.Peak() > 0.5f) s.Normalize(0.5f);
    return std::move(s).TakeClip("BGM");
}

// ---- interface ----------------------------------------------------------------------------------

AudioClipPtr ClickSound() {
    Synth s(0.1f, false, 21);
    s.Add(0, Tone{.pitch = 1500,
                  .pitchEnd = 900,
                  .sweep = 0.012f,
                  .hold = 0.004f,
                  .env = {0.0008f, 0.02f, 0, 0.03f},
                  .gain = 0.5f});
    s.Add(0, Knock{.pitch = 2300, .decay = 0.02f, .bend = 0.02f, .click = 0.5f, .gain = 0.22f});
    return Finish(s, "CLICK", -24);
}

AudioClipPtr PopupSound() {
    Synth s(0.9f, false, 22);
    s.Add(0, Tone{.pitch = 320,
                  .pitchEnd = 820,
                  .sweep = 0.05f,
                  .hold = 0.03f,
                  .env = {0.002f, 0.06f, 0, 0.08f},
                  .gain = 0.5f});
    // An octave above the first tone along the whole sweep (640 to 1640 against 320 to 820, both
    // in 0.05 s), so the two blend into one voice. Change both sets of pitches together.
    s.Add(0.004f, Tone{.pitch = 640,
                       .pitchEnd = 1640,
                       .sweep = 0.05f,
                       .hold = 0.02f,
                       .env = {0.002f, 0.04f, 0, 0.05f},
                       .gain = 0.12f});
    s.Add(0, Hiss{.hold = 0.01f, .env = {0.001f, 0.02f, 0, 0.03f}, .lowPass = 1500, .gain = 0.2f});
    s.AddReverb({.room = 0.3f, .damping = 0.5f}, 0.2f);
    return Finish(s, "POPUP", -20);
}

AudioClipPtr TransitionSound() {
    // The longer noise ends at about 0.38 + 0.5 = 0.88 s; the rest of the 1.4 s leaves room for
    // the reverb tail.
    Synth s(1.4f, false, 23);
    s.Add(0, Hiss{.hold = 0.38f,
                  .env = {0.36f, 0.1f, 1.0f, 0.5f},
                  .lowPass = 300,
                  .lowPassPeak = 5200,
                  .highPass = 140,
                  .gain = 0.7f,
                  .pan = -0.7f,
                  .panEnd = 0.7f});
    s.Add(0.03f, Hiss{.hold = 0.34f,
                      .env = {0.34f, 0.1f, 1.0f, 0.45f},
                      .lowPass = 200,
                      .lowPassPeak = 2400,
                      .highPass = 100,
                      .gain = 0.35f,
                      .pan = 0.5f,
                      .panEnd = -0.3f});
    s.Add(0, Tone{.pitch = 110,
                  .pitchEnd = 170,
                  .sweep = 0.5f,
                  .hold = 0.35f,
                  .env = {0.3f, 0.2f, 0.6f, 0.4f},
                  .gain = 0.06f});
    s.AddReverb({.room = 0.5f, .damping = 0.4f}, 0.5f);
    return Finish(s, "TRANSITION", -20);
}

AudioClipPtr BoxOpenSound() {
    Synth s(2.5f, false, 24);
    // Climbs C6 D6 E6 G6 A6 C7 D7 E7 at 40 ms a note, while gain falls from 0.22 to 0.115 and pan
    // runs from -0.6 to 0.59. A longer run needs smaller steps in both to end in the same place.
    for (int i = 0; i < 8; ++i) {
        const float hz = Sequencer::Frequency(Sequencer::Pentatonic(i, 84));  // from C6 upwards
        const float at = 0.04f * static_cast<float>(i);
        s.Add(at, Bell{.pitch = hz,
                       .ratio = 3.5f,
                       .index = 1.2f,
                       .indexDecay = 0.12f,
                       .decay = 0.9f,
                       .gain = 0.22f - 0.015f * static_cast<float>(i),
                       .pan = -0.6f + 0.17f * static_cast<float>(i)});
    }
    for (const char* n : {"C5", "G5", "E6"})
        s.Add(
            0.02f,
            Tone{
                .pitch = Hz(n), .hold = 0.15f, .env = {0.06f, 0.5f, 0.3f, 0.8f}, .gain = 0.08f, .detune = 4});
    s.Add(0.05f, Hiss{.hold = 0.25f,
                      .env = {0.08f, 0.2f, 0.5f, 0.6f},
                      .lowPass = 14000,
                      .highPass = 7000,
                      .gain = 0.25f});
    s.AddReverb({.room = 0.7f, .damping = 0.35f}, 1.0f);
    return Finish(s, "BOXOPEN", -17);
}

// ---- tiles --------------------------------------------------------------------------------------

// Two hard tiles meeting: a bright plate-like clack over a short woody body, then a smaller bounce.
AudioClipPtr TileSound() {
    Synth s(0.3f, false, 31);
    const Knock clack{.pitch = 1750,
                      .ratios = {1, 1.58f, 2.46f, 3.9f},
                      .levels = {1, 0.7f, 0.45f, 0.25f},
                      .decay = 0.075f,
                      .bend = 0.04f,
                      .click = 0.6f,
                      .gain = 0.4f};
    s.Add(0, clack);
    // The body has no click of its own, so the clack gives the one sharp edge and the two are
    // heard as a single hit.
    s.Add(0, Knock{.pitch = 620,
                   .ratios = {1, 2.7f, 5.1f, 8.0f},
                   .levels = {1, 0.3f, 0.12f, 0.05f},
                   .decay = 0.07f,
                   .bend = 0.08f,
                   .click = 0,
                   .gain = 0.25f});
    // Copying the clack keeps its ratios, levels and bend, so the bounce sounds like the same
    // tile, only shorter and quieter.
    Knock bounce = clack;
    bounce.pitch = 1830;
    bounce.decay = 0.04f;
    bounce.click = 0.3f;
    bounce.gain = 0.14f;
    s.Add(0.018f, bounce);
    return Finish(s, "TILE", -20);
}

AudioClipPtr ColliderSound() {
    Synth s(0.15f, false, 32);
    s.Add(0, Knock{.pitch = 1100, .decay = 0.035f, .click = 0.35f, .gain = 0.3f});
    s.Add(0, Knock{.pitch = 500, .levels = {1, 0.2f, 0.05f, 0}, .decay = 0.03f, .click = 0, .gain = 0.15f});
    return Finish(s, "COLLIDER", -26);
}

// Tiles pouring: a soft low rumble with many small clacks scattered over it. Loops seamlessly.
AudioClipPtr CreateSound() {
    constexpr float kLength = 3.0f;
    // bed and sand get Synths of their own because LowPass and HighPass work on everything a Synth
    // holds; filtering them inside s would cut the clacks as well.
    Synth s(kLength, true, 33);
    Synth bed(kLength, true, 34);
    // Held for the full loop with 0.1 ms at either end, so the noise carries on across the seam
    // without an audible dip.
    bed.Add(0, Tone{.wave = Wave::Noise,
                    .hold = kLength,
                    .env = {0.0001f, 0.1f, 1, 0.0001f},
                    .gain = 1,
                    .detune = 1});
    bed.LowPass(160);
    Synth sand(kLength, true, 35);
    sand.Add(0, Tone{.wave = Wave::Noise,
                     .hold = kLength,
                     .env = {0.0001f, 0.1f, 1, 0.0001f},
                     .gain = 1,
                     .detune = 1});
    sand.LowPass(900);
    sand.HighPass(300);
    s.Add(0, bed, 1.4f);
    s.Add(0, sand, 0.12f);
    for (int i = 0; i < 75; ++i) {
        const float at = s.Random(0, kLength);  // drawn first: C++ leaves argument order open
        // Members of a braced initialiser are evaluated in the order written, so the draws run
        // pitch, decay, click, gain, pan. Adding or moving a draw changes the values after it, and
        // with them every later clack.
        s.Add(at, Knock{.pitch = s.Random(900, 2600),
                        .ratios = {1, 1.58f, 2.46f, 3.9f},
                        .levels = {1, 0.6f, 0.35f, 0.2f},
                        .decay = s.Random(0.02f, 0.05f),
                        .bend = 0.03f,
                        .click = s.Random(0.2f, 0.5f),
                        .gain = s.Random(0.04f, 0.2f),
                        .pan = s.Random(-0.8f, 0.8f)});
    }
    s.LowPass(7000);
    s.HighPass(30);
    // Finish is not used here: its fade would put a notch at the seam and its trim could shorten
    // the loop. The peak limit is 0.4, lower than kMaxPeak.
    s.NormalizeLoudness(-26, 0.4f);
    return std::move(s).TakeClip("CREATE");
}

// ---- melds and results --------------------------------------------------------------------------

AudioClipPtr MatchSound() {
    // Two chimes a fourth apart, the second 85 ms later and on the other side, so they are heard
    // as a rising pair and not as a chord.
    Synth s(1.5f, false, 41);
    Chime(s, 0, Hz("G6"), 0.4f, -0.2f, 0.9f);
    Chime(s, 0.085f, Hz("C7"), 0.4f, 0.2f, 1.0f);
    s.AddReverb({.room = 0.5f, .damping = 0.4f}, 0.5f);
    return Finish(s, "MATCH", -17);
}

// CHI, PENG and GANG form a series: two, three and four rising chimes, at loudness -17, -16 and
// -15, with a reverb mix of 0.55, 0.65 and 0.8. Change one with the other two in view, or the
// steps between them are lost.
AudioClipPtr ChiSound() {
    Synth s(1.6f, false, 42);
    Chime(s, 0, Hz("C6"), 0.4f, -0.15f);
    Chime(s, 0.07f, Hz("E6"), 0.38f, 0.15f);
    s.AddReverb({.room = 0.55f, .damping = 0.4f}, 0.55f);
    return Finish(s, "CHI", -17);
}

AudioClipPtr PengSound() {
    Synth s(2.0f, false, 43);
    Chime(s, 0, Hz("C6"), 0.35f, -0.3f, 1.2f);
    Chime(s, 0.06f, Hz("E6"), 0.33f, 0, 1.2f);
    Chime(s, 0.12f, Hz("G6"), 0.33f, 0.3f, 1.3f);
    s.Add(
        0.12f,
        Bell{.pitch = Hz("G7"), .ratio = 3.5f, .index = 1, .indexDecay = 0.1f, .decay = 0.7f, .gain = 0.06f});
    s.AddReverb({.room = 0.6f, .damping = 0.4f}, 0.65f);
    return Finish(s, "PENG", -16);
}

AudioClipPtr GangSound() {
    Synth s(2.8f, false, 44);
    s.Add(
        0,
        Bell{.pitch = Hz("C5"), .ratio = 1, .index = 1.5f, .indexDecay = 0.3f, .decay = 1.8f, .gain = 0.25f});
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // Starts are 0, 0.055, 0.11 and 0.165 s, with pans from -0.45 to 0.45. The hiss and the E7
    // bell below use 0.165 to land on the last chime, so a new spacing has to be carried over to
    // them.
    for (int i = 0; i < 4; ++i)
        Chime(s, 0.055f * static_cast<float>(i), Hz(notes[i]), 0.3f, -0.45f + 0.3f * static_cast<float>(i),
              1.5f);
    s.Add(0.165f, Hiss{.hold = 0.2f,
                       .env = {0.05f, 0.2f, 0.5f, 0.6f},
                       .lowPass = 14000,
                       .highPass = 6000,
                       .gain = 0.18f});
    s.Add(0.165f, Bell{.pitch = Hz("E7"),
                       .ratio = 3.5f,
                       .index = 1,
                       .indexDecay = 0.1f,
                       .decay = 0.8f,
                       .gain = 0.07f,
                       .pan = 0.4f});
    s.AddReverb({.room = 0.75f, .damping = 0.35f}, 0.8f);
    return Finish(s, "GANG", -15);
}

AudioClipPtr LevelUpSound() {
    Synth s(2.2f, false, 45);
    // Nine notes from C5 to G6, the last at 0.44 s. The closing chord comes at 0.55 s, ten steps
    // of 0.055, so one step stays empty before it.
    for (int i = 0; i < 9; ++i) {
        const float hz = Sequencer::Frequency(Sequencer::Pentatonic(i, 72));  // from C5 upwards
        const float at = 0.055f * static_cast<float>(i);
        s.Add(at, Bell{.pitch = hz,
                       .ratio = 2,
                       .index = 1.2f,
                       .indexDecay = 0.1f,
                       .decay = 0.6f,
                       .gain = 0.2f,
                       .pan = -0.5f + 0.12f * static_cast<float>(i)});
        s.Add(at, Pluck{.pitch = hz, .decay = 0.6f, .brightness = 0.5f, .hold = 0.3f, .gain = 0.12f});
    }
    for (const char* n : {"C6", "E6", "G6"}) Chime(s, 0.55f, Hz(n), 0.22f, 0, 1.3f);
    s.Add(0.55f, Hiss{.hold = 0.2f,
                      .env = {0.05f, 0.2f, 0.5f, 0.5f},
                      .lowPass = 14000,
                      .highPass = 6500,
                      .gain = 0.12f});
    s.AddReverb({.room = 0.6f, .damping = 0.4f}, 0.6f);
    return Finish(s, "LVUP", -16);
}

// A short brass flourish over a held C major chord, with a drum under it and sparkle on top.
AudioClipPtr WinSound() {
    // At 140 bpm the score ends at beat 4.5, about 1.93 s; the remaining 1.27 s holds the releases
    // and the reverb.
    Sequencer seq(140);
    Synth s(3.2f, false, 51);
    const int brass = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        out.Add(at, Tone{.wave = Wave::Saw,
                         .pitch = hz,
                         .hold = len,
                         .env = {0.03f, 0.3f, 0.75f, 0.2f},
                         .gain = 0.2f * vel,
                         .detune = 6,
                         .vibratoHz = 5,
                         .vibratoCents = 6,
                         .lowPass = 700,
                         .lowPassPeak = 3600});
    });
    const int drum = seq.AddTrack([](Synth& out, float at, float hz, float, float vel) {
        out.Add(at, Tone{.pitch = hz * 1.12f,
                         .pitchEnd = hz,
                         .sweep = 0.06f,
                         .hold = 0.01f,
                         .env = {0.002f, 0.4f, 0, 0.35f},
                         .gain = 0.25f * vel});
    });
    const int sparkle = seq.AddTrack([](Synth& out, float at, float hz, float, float vel) {
        out.Add(at, Bell{.pitch = hz,
                         .ratio = 3.5f,
                         .index = 1,
                         .indexDecay = 0.1f,
                         .decay = 0.9f,
                         .gain = 0.07f * vel});
    });
    // The third token is .334 so that the three pickup notes fill one beat and G5 falls on beat 1
    // with the first chord and drum. The long G5 starts at 1 + 1 + .5 = 2.5, where the second
    // chord, drum and sparkle come in.
    seq.Melody(brass, 0, "G4/.333 C5/.333 E5/.334 G5/1 E5/.5 G5/2", 1.0f);
    seq.Chord(brass, 1, 0.9f, "C4 E4", 0.5f);
    seq.Chord(brass, 2.5f, 2, "C4 E4 G4", 0.55f);
    seq.Note(drum, 1, 1, Sequencer::ParseNote("C3").value_or(48));
    seq.Note(drum, 2.5f, 1, Sequencer::ParseNote("C3").value_or(48), 0.8f);
    seq.Melody(sparkle, 2.5f, "C7/.12 E7/.12 G7/.12 C8/.5", 1.0f);
    seq.Render(s);
    s.AddReverb({.room = 0.6f, .damping = 0.45f}, 0.6f);
    return Finish(s, "WIN", -15);
}

// A soft mallet falling through the scale onto the relative minor, over a quiet low pad.
AudioClipPtr FailSound() {
    Sequencer seq(100);
    Synth s(3.2f, false, 52);
    const int mallet = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        // The decay grows with the written length: half a beat is 0.3 s and gives 0.68, the
        // two-beat A3 is 1.2 s and gives 1.22. The fourth ratio is a filler, as its level is 0.
        out.Add(at, Knock{.pitch = hz,
                          .ratios = {1, 4, 10, 1},
                          .levels = {1, 0.22f, 0.04f, 0},
                          .decay = 0.5f + len * 0.6f,
                          .bend = 0,
                          .click = 0.04f,
                          .gain = 0.35f * vel});
    });
    const int pad = seq.AddTrack([](Synth& out, float at, float hz, float len, float vel) {
        // Unfiltered here: the whole pad layer goes through one low-pass instead, which is far cheaper.
        out.Add(at, Tone{.wave = Wave::Triangle,
                         .pitch = hz,
                         .hold = len,
                         .env = {0.15f, 0.6f, 0.6f, 0.9f},
                         .gain = 0.06f * vel,
                         .detune = 5,
                         .lowPass = 700});
    });
    // Three half-beat notes put A3 on beat 1.5, where the pad enters with A2 E3 C4, so the fall
    // ends on an A minor chord.
    seq.Melody(mallet, 0, "G4/.5 E4/.5 C4/.5 A3/2", 1.0f);
    seq.Chord(pad, 1.5f, 1.4f, "A2 E3 C4");
    seq.Render(s);
    s.AddReverb({.room = 0.65f, .damping = 0.5f}, 0.7f);
    return Finish(s, "FAIL", -17);
}

using Maker = AudioClipPtr (*)();

Maker MakerFor(std::string_view name) {
    // Rows may stand in any order, since they are found by name, but each name in
    // SoundBank::kNames needs one: without it the constructor stores a null clip.
    static constexpr std::pair<std::string_view, Maker> kMakers[] = {{"BGM", Bgm},
                                                                     {"CLICK", ClickSound},
                                                                     {"BOXOPEN", BoxOpenSound},
                                                                     {"TRANSITION", TransitionSound},
                                                                     {"TILE", TileSound},
                                                                     {"MATCH", MatchSound},
                                                                     {"CREATE", CreateSound},
                                                                     {"COLLIDER", ColliderSound},
                                                                     {"POPUP", PopupSound},
                                                                     {"LVUP", LevelUpSound},
                                                                     {"WIN", WinSound},
                                                                     {"FAIL", FailSound},
                                                                     {"CHI", ChiSound},
                                                                     {"PENG", PengSound},
                                                                     {"GANG", GangSound}};
    for (const auto& [n, make] : kMakers)
        if (n == name) return make;
    return nullptr;
}

}  // namespace

AudioClipPtr SoundBank::Synthesize(std::string_view name) {
    if (Maker make = MakerFor(name)) return make();
    Log::Error("sound bank: no clip named '" + std::string(name) + "'");
    return nullptr;
}

// Has to agree with the makers: these are the two that build on a wrapping Synth and skip Finish.
bool SoundBank::Loops(std::string_view name) {
    return name == "BGM" || name == "CREATE";
}

SoundBank::SoundBank() {
    std::vector<std::future<AudioClipPtr>> jobs;
    jobs.reserve(kNames.size());
    // n is captured by value because the loop moves on while earlier jobs may still be running.
    for (std::string_view n : kNames) jobs.push_back(RunAsync([n] { return Synthesize(n); }));
    clips_.reserve(kNames.size());
    // Collected in the order started, not the order finished, which keeps clips_ in step with
    // kNames. get waits for its job, so the bank is complete when the constructor returns.
    for (auto& job : jobs) clips_.push_back(job.get());
}

AudioClipPtr SoundBank::Get(std::string_view name) const {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return clips_[i];
    Log::Error("sound bank: no clip named '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace eng
