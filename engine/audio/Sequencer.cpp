/*
 * Turns written notes into timed calls on a Synth. Chord and Melody parse their text and hand each
 * note to Note, the one place that stores events; Render later replays the events through the
 * instrument of their track, converting beats to seconds and MIDI numbers to hertz on the way. Add
 * a track before writing notes to it, and finish writing before rendering, because Render plays
 * just what is stored by then.
 */
#include "engine/audio/Sequencer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Whitespace-separated words of `text`, visited in order.
template <class Fn>
void Words(std::string_view text, Fn&& fn) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        // Trailing spaces leave j equal to i, and this test keeps that empty word from reaching
        // fn.
        if (j > i) fn(text.substr(i, j - i));
        i = j;
    }
}

// Accepts digits with at most one dot, so a sign, an exponent or a second dot gives nullopt, as do
// a lone dot and a length of zero.
std::optional<float> ParseBeats(std::string_view s) {
    // from_chars for floats is not in every standard library we meet; parse "3", ".5", "1.5" by hand.
    float whole = 0, frac = 0, scale = 0.1f;
    bool dot = false, digits = false;
    for (char c : s) {
        if (c == '.' && !dot) {
            dot = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (dot) {
                frac += (c - '0') * scale;
                scale /= 10;
            } else {
                whole = whole * 10 + static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits || whole + frac <= 0) return std::nullopt;
    return whole + frac;
}

}  // namespace

// A tempo of zero or less becomes 120, so Seconds cannot divide by zero.
Sequencer::Sequencer(float beatsPerMinute) : bpm_(beatsPerMinute > 0 ? beatsPerMinute : 120) {}

int Sequencer::AddTrack(Instrument instrument) {
    tracks_.push_back(std::move(instrument));
    return static_cast<int>(tracks_.size()) - 1;
}

void Sequencer::Note(int track, float beat, float beats, int midi, float velocity) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        Log::Error("sequencer: no track " + std::to_string(track));
        return;
    }
    // Render indexes tracks_ without a check, so it relies on the range test above.
    notes_.push_back({track, beat, beats, midi, velocity});
}

void Sequencer::Chord(int track, float beat, float beats, std::string_view names, float velocity) {
    Words(names, [&](std::string_view w) {
        if (const auto midi = ParseNote(w))
            Note(track, beat, beats, *midi, velocity);
        else
            Log::Error("sequencer: bad note '" + std::string(w) + "'");
    });
}

float Sequencer::Melody(int track, float beat, std::string_view tokens, float velocity) {
    Words(tokens, [&](std::string_view w) {
        const size_t slash = w.find('/');
        const auto beats = slash == std::string_view::npos ? std::nullopt : ParseBeats(w.substr(slash + 1));
        const std::string_view name = w.substr(0, slash);
        // A rest becomes -1, so it passes the check below and moves beat on without adding a note.
        const auto midi = name == "r" ? std::optional<int>(-1) : ParseNote(name);
        if (!beats || !midi) {
            Log::Error("sequencer: bad melody token '" + std::string(w) + "'");
            return;
        }
        if (*midi >= 0) Note(track, beat, *beats, *midi, velocity);
        beat += *beats;
    });
    return beat;
}

void Sequencer::Render(Synth& synth) const {
    for (const Event& e : notes_)
        tracks_[e.track](synth, Seconds(e.beat), Frequency(e.midi), Seconds(e.beats), e.velocity);
}

void Sequencer::Render(Synth& synth, int track) const {
    for (const Event& e : notes_)
        if (e.track == track)
            tracks_[e.track](synth, Seconds(e.beat), Frequency(e.midi), Seconds(e.beats), e.velocity);
}

float Sequencer::Frequency(int midi) {
    return 440.0f * std::exp2((midi - 69) / 12.0f);
}

std::optional<int> Sequencer::ParseNote(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    const auto [end, err] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (err != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9)
        return std::nullopt;
    // Octave -1 starts at 0: C4 gives 5 * 12 + 0 = 60, Bb2 gives 3 * 12 + 10 = 46.
    return (octave + 1) * 12 + semitone;
}

int Sequencer::Pentatonic(int degree, int root) {
    static constexpr int kSteps[5] = {0, 2, 4, 7, 9};
    // Rounds down for negative degrees, keeping the index in 0..4: degree -1 gives octave -1 and
    // step 4, so root - 12 + 9, three semitones below the root.
    const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    return root + 12 * octave + kSteps[degree - octave * 5];
}

}  // namespace eng
