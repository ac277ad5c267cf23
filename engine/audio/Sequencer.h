#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Synth;

// A little score: tracks of notes placed in beats at a tempo, each track played by an instrument (a
// function that renders one note into a Synth). Notes are written as names ("C4" is middle C, "F#3",
// "Bb2") and melodies as "name/beats" tokens ("E5/1 G5/.5 r/.5", r for a rest).
class Sequencer {
public:
    // at and seconds are in seconds; velocity is 0..1.
    using Instrument = std::function<void(Synth& synth, float at, float hz, float seconds, float velocity)>;

    explicit Sequencer(float beatsPerMinute);

    int AddTrack(Instrument instrument);
    void Note(int track, float beat, float beats, int midi, float velocity = 1);
    // Every note of `notes` (names separated by spaces) at once.
    void Chord(int track, float beat, float beats, std::string_view notes, float velocity = 1);
    // The tokens one after another from `beat`; returns the beat after the last one. A malformed token
    // is logged and skipped (its length is lost too).
    float Melody(int track, float beat, std::string_view tokens, float velocity = 1);
    void Render(Synth& synth) const;
    // Only the notes of one track (tracks can be rendered into separate layers, even in parallel).
    void Render(Synth& synth, int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    float Seconds(float beats) const { return beats * 60 / bpm_; }
    size_t NoteCount() const { return notes_.size(); }

    static float Frequency(int midi);
    static std::optional<int> ParseNote(std::string_view name);
    // Degree of the major pentatonic scale above `root` (0 = root; 5 = an octave up; negatives go down).
    static int Pentatonic(int degree, int root = 60);

private:
    struct Event {
        int track;
        float beat, beats;
        int midi;
        float velocity;
    };
    float bpm_;
    std::vector<Instrument> tracks_;
    std::vector<Event> notes_;
};

}  // namespace eng
