#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Reverb.h"

namespace eng {

// A subtractive note: oscillator, filters, envelope, pan.
struct Tone {
    Wave wave = Wave::Sine;
    float pitch = 440;   // Hz
    float pitchEnd = 0;  // Hz reached after `sweep` seconds on an exponential glide; 0 holds the pitch
    float sweep = 0;
    float hold = 0.2f;  // seconds the key is down; the release follows
    Adsr env;
    float gain = 0.3f;
    float pan = 0;     // -1 left .. 1 right
    float detune = 0;  // cents: left lowered, right raised by it (a soft chorus, and width)
    float vibratoHz = 0;
    float vibratoCents = 0;
    float lowPass = 0;      // Hz, two poles; 0 leaves it open
    float lowPassPeak = 0;  // Hz the cutoff opens to as the envelope peaks (brass, whoosh); 0 = fixed
    float highPass = 0;     // Hz, one pole; 0 = off
};

// Two-operator FM: a bell or chime whose brightness dies away faster than its body.
struct Bell {
    float pitch = 880;
    float ratio = 3.5f;        // modulator over carrier: whole numbers sound harmonic, others metallic
    float index = 2;           // modulation depth (radians) at the strike; lowered where it would alias
    float indexDecay = 0.25f;  // seconds for the depth to fall to 1/e
    float decay = 1.5f;        // seconds to fall 60 dB
    float attack = 0.002f;
    float gain = 0.3f;
    float pan = 0;
};

// A plucked string (Karplus-Strong): a noise burst circulating in a tuned, lossy delay line.
struct Pluck {
    float pitch = 440;
    float decay = 1.5f;       // seconds to fall 60 dB while the string rings
    float brightness = 0.5f;  // 0 soft thumb .. 1 bright pick
    float hold = 1;           // seconds it rings before it is damped
    float release = 0.2f;     // seconds the damping takes
    float gain = 0.3f;
    float pan = 0;
};

// A struck hard object: a few decaying sine modes that sag in pitch, and a noise click.
struct Knock {
    float pitch = 800;  // lowest mode, Hz
    std::array<float, 4> ratios{1, 2.32f, 4.25f, 6.63f};
    std::array<float, 4> levels{1, 0.6f, 0.35f, 0.2f};
    float decay = 0.08f;  // seconds for the lowest mode to fall 60 dB; higher ones ring shorter
    float bend = 0.03f;   // fraction the pitch sags right after the strike
    float click = 0.3f;   // level of the noise transient
    float gain = 0.3f;
    float pan = 0;
};

// Filtered noise: whooshes, hiss, rumble.
struct Hiss {
    float hold = 0.3f;
    Adsr env;
    float lowPass = 2000;   // Hz, two poles
    float lowPassPeak = 0;  // Hz the cutoff opens to at the envelope's peak; 0 = fixed
    float highPass = 0;     // Hz, one pole; 0 = off
    float gain = 0.3f;
    float pan = 0;
    float panEnd = 0;  // the sound travels from pan to panEnd
};

// A stereo buffer at the mixer rate that notes are rendered into, then shaped and made into a clip.
// In loop mode whatever runs past the end comes back in at the start, and the whole-buffer filters and
// the reverb run round the seam, so the clip loops without a joint.
class Synth {
public:
    explicit Synth(float seconds, bool loop = false, uint32_t seed = 1);

    size_t Frames() const { return buf_.size() / 2; }
    float Seconds() const { return static_cast<float>(Frames()) / AudioClip::kSampleRate; }
    bool Looping() const { return loop_; }
    std::span<const float> Samples() const { return buf_; }

    // `at` is in seconds from the start of the buffer.
    void Add(float at, const Tone& t);
    void Add(float at, const Bell& b);
    void Add(float at, const Pluck& p);
    void Add(float at, const Knock& k);
    void Add(float at, const Hiss& h);
    // Mixes another buffer in (a layer shaped on its own); a looping target wraps it round.
    void Add(float at, const Synth& layer, float gain = 1);

    void LowPass(float hz);
    void HighPass(float hz);
    void AddReverb(const Reverb::Settings& settings, float wet);
    void Gain(float g);
    // Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    float Peak() const;
    float Rms() const;
    // The loudest 50 ms of the buffer in dB (RMS of both sides, with the bass below ~300 Hz weighed
    // down as the ear does): a fair way to level short effects against each other.
    float Loudness() const;
    // Scales to that loudness, but never so far that the peak passes `maxPeak`.
    void NormalizeLoudness(float db, float maxPeak);
    // Cuts the tail that stays below `db` (relative to the peak) and fades out over the last 10 ms
    // (not in loop mode).
    void TrimTail(float db = -60);
    void FadeIn(float seconds);
    void FadeOut(float seconds);

    // From the synth's own generator: deterministic, and never the game's shared random source.
    float Random(float lo, float hi);

    AudioClipPtr ToClip(std::string name) const;
    // The same without copying the samples; the synth is left empty.
    AudioClipPtr TakeClip(std::string name) &&;

private:
    // Mixes a rendered note in from `at` seconds (wrapping round in loop mode), first tapering its last
    // few milliseconds unless it is a whole layer.
    void Place(float at, std::vector<float>& note, bool taper = true);
    // Runs fn(frame, warm) over every frame; in loop mode it first runs warmupSeconds of the buffer's
    // end through fn with warm = true (read, do not write), so filter state crosses the seam.
    template <class Fn>
    void Sweep(float warmupSeconds, Fn&& fn);
    uint32_t NextSeed();

    std::vector<float> buf_;  // interleaved left/right
    bool loop_;
    uint32_t rng_;
};

}  // namespace eng
