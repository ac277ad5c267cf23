/*
 * Renders each note into a scratch vector, which Place then tapers and mixes into the stereo
 * buffer, wrapping it round in loop mode. The whole-buffer filters and the reverb go through
 * Sweep, which primes their state from the buffer's end when looping. They act on what the buffer
 * holds at the time, so notes added afterwards stay unprocessed and the order of calls shapes the
 * sound. Noise seeds and Random share one generator, so adding, dropping or moving a call that
 * draws from it changes the noise of later notes.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/OnePole.h"

namespace eng {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A factor of exp(-kSixtyDb / frames) per frame brings a level down to a thousandth after that
// many frames.
constexpr float kSixtyDb = 6.9078f;  // ln(1000)
constexpr size_t kEndFade = 240;     // 5 ms taper on every rendered note's last frames

// Rounds down, and takes negative times as zero because a negative float must not be converted to
// size_t.
size_t FramesOf(float seconds) {
    return static_cast<size_t>(std::max(seconds, 0.0f) * kRate);
}

float Cents(float c) {
    return std::exp2(c / 1200);
}

// Constant-power pan: -1 left, 0 centre (both sides at -3 dB), 1 right.
void PanGains(float pan, float& l, float& r) {
    // Maps -1..1 to an angle of 0..pi/2. The squares of cosine and sine add up to 1, so the power
    // stays even across the pan; centre gives 0.707 on each side.
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    l = std::cos(a);
    r = std::sin(a);
}

// Gain 1 until the last kEndFade frames, then down in a line to 1/240 on the last one. Adding to i
// instead of subtracting from n keeps the unsigned sum from wrapping on notes shorter than the
// fade.
float EndTaper(size_t i, size_t n) {
    return i + kEndFade >= n ? static_cast<float>(n - i) / kEndFade : 1.0f;
}

// Two one-poles in a row, per channel.
struct TwoPole {
    // The filters carry state from sample to sample, so left and right each need their own
    // TwoPole.
    OnePole a, b;
    void SetCutoff(float hz) {
        a.SetCutoff(hz);
        b.SetCutoff(hz);
    }
    float Run(float x) { return b.LowPass(a.LowPass(x)); }
};

}  // namespace

// At least one frame is allocated, since Place and Sweep take remainders by the frame count. Seed
// 0 gives the same sequence as seed 1.
Synth::Synth(float seconds, bool loop, uint32_t seed)
    : buf_(std::max<size_t>(FramesOf(seconds), 1) * 2, 0.0f), loop_(loop), rng_(seed ? seed : 1) {}

// WhiteNoise is called for the step it gives rng_; its sample is dropped and the new state becomes
// the seed.
uint32_t Synth::NextSeed() {
    Oscillator::WhiteNoise(rng_);
    return rng_;
}

float Synth::Random(float lo, float hi) {
    const float u = (Oscillator::WhiteNoise(rng_) + 1) * 0.5f;
    // The largest float below 1 caps u, in case the noise returns exactly 1.
    return lo + (hi - lo) * std::min(u, 0.99999994f);
}

// The taper is applied to the caller's vector itself, so a note passed in is changed.
void Synth::Place(float at, std::vector<float>& note, bool taper) {
    const size_t n = note.size() / 2;
    const size_t from = !taper ? n : (n > kEndFade ? n - kEndFade : 0);
    for (size_t i = from; i < n; ++i) {
        const float g = EndTaper(i, n);
        note[2 * i] *= g;
        note[2 * i + 1] *= g;
    }
    // Straight runs of frames: up to the end, then (in loop mode) round from the start again.
    const size_t total = Frames();
    size_t to = FramesOf(at);
    if (to >= total) {
        if (!loop_) return;
        // In a loop of 48000 frames, a start at frame 72000 lands on frame 24000.
        to %= total;
    }
    size_t done = 0;
    while (done < n) {
        // With 1000 frames in the buffer, a 250-frame note at 900 mixes 100 frames there and, in
        // loop mode, the other 150 from frame 0. A note longer than the loop goes round several
        // times and adds onto itself. Without looping, the overhang is dropped.
        const size_t run = std::min(n - done, total - to);
        float* dst = buf_.data() + 2 * to;
        const float* src = note.data() + 2 * done;
        for (size_t k = 0; k < 2 * run; ++k) dst[k] += src[k];
        done += run;
        if (!loop_) return;
        to = 0;
    }
}

template <class Fn>
void Synth::Sweep(float warmupSeconds, Fn&& fn) {
    const size_t n = Frames();
    if (loop_) {
        const size_t warm = FramesOf(warmupSeconds);
        // The start is chosen so that the warm-up ends on frame n - 1, just before the real pass
        // begins at 0. With n = 10, a warm-up of 3 visits 7, 8, 9, and one of 25 starts at 5 and
        // goes round twice more. fn must not write here, or the real pass would process those
        // frames twice.
        for (size_t j = 0; j < warm; ++j) fn((n - warm % n + j) % n, true);
    }
    for (size_t i = 0; i < n; ++i) fn(i, false);
}

namespace {

// One note's samples, with the wave fixed so the per-sample loop has no wave switch in it.
template <Wave W>
void RenderTone(const Tone t, uint32_t seedL, uint32_t seedR, std::vector<float>& out) {
    Envelope env(t.env, t.hold);
    const size_t n = env.Frames();
    out.assign(2 * n, 0.0f);
    // Without detune the right oscillator never runs and both sides share the left one's sample.
    const bool wide = t.detune != 0;
    Oscillator left(W, 0, seedL), right(W, 0, seedR);
    const float spreadL = Cents(-t.detune), spreadR = Cents(t.detune);

    const size_t sweepFrames = t.pitchEnd > 0 ? std::max<size_t>(FramesOf(t.sweep), 1) : 0;
    // The per-frame factor is the sweepFrames-th root of the whole ratio: 440 to 880 Hz over 4800
    // frames multiplies by 2^(1/4800) each frame. A sweep of zero seconds counts as one frame, so
    // the pitch jumps at once.
    const float glide = sweepFrames ? std::pow(t.pitchEnd / t.pitch, 1.0f / sweepFrames) : 1.0f;
    const bool filtered = t.lowPass > 0, opening = filtered && t.lowPassPeak > 0, highPassed = t.highPass > 0;
    const bool vibrating = t.vibratoCents > 0;
    TwoPole lpL, lpR;
    OnePole hpL(t.highPass), hpR(t.highPass);
    if (filtered) {
        lpL.SetCutoff(t.lowPass);
        lpR.SetCutoff(t.lowPass);
    }
    float panL, panR;
    PanGains(t.pan, panL, panR);

    float hz = t.pitch;
    // vibPhase counts cycles. It moves on by 16 frames' worth at a time, because the vibrato is
    // updated only every 16th frame and held in between.
    float vibPhase = 0, vibrato = 1;
    for (size_t i = 0; i < n; ++i) {
        const float e = env.Next();
        if (i < sweepFrames) hz *= glide;
        if (vibrating && i % 16 == 0) {
            // A few cents: the linear term of 2^(c/1200) is exact enough and much cheaper.
            vibrato = 1 + 0.00057762f * t.vibratoCents * Oscillator::SineCycles(vibPhase);
            vibPhase += 16 * t.vibratoHz / kRate;
        }
        const float f = hz * vibrato;
        float l = left.Next<W>(f * spreadL);
        float r = wide ? right.Next<W>(f * spreadR) : l;
        if (filtered) {
            if (opening && i % 16 == 0) {
                // The cutoff moves evenly in octaves with the envelope: from 500 Hz to a peak of
                // 4000, a level of 1/3 gives 500 * 8^(1/3) = 1000 Hz. The power is costly, hence
                // the 16-frame step.
                const float c = t.lowPass * std::pow(t.lowPassPeak / t.lowPass, e);
                lpL.SetCutoff(c);
                lpR.SetCutoff(c);
            }
            l = lpL.Run(l);
            r = lpR.Run(r);
        }
        if (highPassed) {
            l = hpL.HighPass(l);
            r = hpR.HighPass(r);
        }
        const float g = e * t.gain;
        out[2 * i] = l * g * panL;
        out[2 * i + 1] = r * g * panR;
    }
}

}  // namespace

void Synth::Add(float at, const Tone& t) {
    // Both seeds are drawn whatever the wave or detune, so changing those leaves the seeds of
    // later notes as they were.
    const uint32_t seedL = NextSeed(), seedR = NextSeed();
    std::vector<float> out;
    switch (t.wave) {
        case Wave::Sine:
            RenderTone<Wave::Sine>(t, seedL, seedR, out);
            break;
        case Wave::Triangle:
            RenderTone<Wave::Triangle>(t, seedL, seedR, out);
            break;
        case Wave::Square:
            RenderTone<Wave::Square>(t, seedL, seedR, out);
            break;
        case Wave::Saw:
            RenderTone<Wave::Saw>(t, seedL, seedR, out);
            break;
        case Wave::Noise:
            RenderTone<Wave::Noise>(t, seedL, seedR, out);
            break;
    }
    Place(at, out);
}

void Synth::Add(float at, const Bell& bell) {
    const Bell b = bell;
    // At least one frame, because the rise divides by it.
    const size_t attack = std::max<size_t>(FramesOf(b.attack), 1);
    const size_t n = attack + FramesOf(b.decay);
    // Keep the strongest sidebands under 18 kHz.
    const float fm = b.pitch * b.ratio;
    // Solves pitch + (index + 2) * fm = 18000 for the index. At 880 Hz and ratio 3.5, fm is 3080
    // and the limit about 3.56; at 3000 Hz and the same ratio it drops to 0, which leaves a plain
    // sine.
    const float maxIndex = std::max(0.0f, (18000 - b.pitch) / fm - 2);
    float index = std::min(b.index, maxIndex);
    const float indexFall = std::exp(-1 / (std::max(b.indexDecay, 0.001f) * kRate));
    const float ampFall = std::exp(-kSixtyDb / (std::max(b.decay, 0.001f) * kRate));
    float panL, panR;
    PanGains(b.pan, panL, panR);

    std::vector<float> out(2 * n);
    float pc = 0, pm = 0, amp = 1;
    for (size_t i = 0; i < n; ++i) {
        const float rise = i < attack ? static_cast<float>(i + 1) / attack : 1.0f;
        // Phases are in cycles while the index is in radians, hence the division by two pi.
        const float s = Oscillator::SineCycles(pc + index * (1 / kTwoPi) * Oscillator::SineCycles(pm));
        pc += b.pitch / kRate;
        pm += fm / kRate;
        // One subtraction is enough as long as a phase moves by less than a cycle per frame.
        if (pc >= 1) pc -= 1;
        if (pm >= 1) pm -= 1;
        // Level and modulation depth hold at full through the attack and fall only after it, so
        // the note is down 60 dB at its end.
        if (i >= attack) {
            amp *= ampFall;
            index *= indexFall;
        }
        const float g = s * rise * amp * b.gain;
        out[2 * i] = g * panL;
        out[2 * i + 1] = g * panR;
    }
    Place(at, out);
}

void Synth::Add(float at, const Pluck& pluck) {
    const Pluck p = pluck;
    const float period = kRate / std::clamp(p.pitch, 20.0f, 8000.0f);
    const float delay = period - 0.5f;  // the two-tap average adds half a sample
    // The furthest tap sits whole + 2 frames behind the write head. The spare slots keep it inside
    // the line and off the slot being written.
    const size_t lineSize = static_cast<size_t>(period) + 4;
    std::vector<float> line(lineSize, 0.0f);

    // The excitation: one period of filtered noise without DC, at unit peak.
    const size_t burst = static_cast<size_t>(std::ceil(period));
    std::vector<float> excite(burst);
    uint32_t seed = NextSeed();
    TwoPole soften;
    soften.SetCutoff(p.pitch * (1.5f + 12 * std::clamp(p.brightness, 0.0f, 1.0f)));
    for (float& x : excite) x = soften.Run(Oscillator::WhiteNoise(seed));
    // The loop's averaging does not weaken a constant offset, so one left in the burst would
    // circulate as long as the note itself.
    float mean = 0;
    for (float x : excite) mean += x;
    mean /= static_cast<float>(burst);
    float peak = 1e-6f;
    // Removes the mean and finds the peak in one pass. The tiny starting value keeps the division
    // below from hitting zero.
    for (float& x : excite) peak = std::max(peak, std::fabs(x -= mean));
    for (size_t i = 0; i < burst; ++i)
        excite[i] *= std::min(1.0f, static_cast<float>(i + 1) / 48) / peak;  // 1 ms in

    const size_t holdFrames = FramesOf(p.hold);
    // The release lasts at least as long as the end taper, so the taper never cuts into the held
    // part.
    const size_t n = holdFrames + std::max<size_t>(FramesOf(p.release), kEndFade);
    // A wave passes round the line about pitch times a second, so the loss per trip is the (decay
    // * pitch)-th root of 1/1000. At 440 Hz and 1.5 s that is 660 trips at about 0.9896 each. The
    // averaging takes more from high partials, so they die sooner.
    const float ring = std::pow(10.0f, -3 / (std::max(p.decay, 0.01f) * p.pitch));
    const float damp = std::pow(10.0f, -3 / (std::max(p.release, 0.005f) * p.pitch));
    float panL, panR;
    PanGains(p.pan, panL, panR);

    // Taps at delay, delay + 1 and delay + 2 behind the write head, walked round the line together.
    const size_t whole = static_cast<size_t>(delay);
    const float frac = delay - static_cast<float>(whole);
    std::vector<float> out(2 * n);
    size_t write = 0;
    // At 440 Hz the period is 109.09 frames, whole is 108 and the line has 113 slots, so t0 starts
    // at 5: 108 behind slot 0, going round.
    size_t t0 = lineSize - whole, t1 = lineSize - whole - 1, t2 = lineSize - whole - 2;
    const auto step = [lineSize](size_t& i) {
        if (++i == lineSize) i = 0;
    };
    for (size_t i = 0; i < n; ++i) {
        // Interpolate the two taps, then average them: the string's loss.
        const float a = line[t0] * (1 - frac) + line[t1] * frac;
        const float b = line[t1] * (1 - frac) + line[t2] * frac;
        const float loss = i < holdFrames ? ring : damp;
        // The taps read silence until the first written sample has come round; once the burst is
        // spent, the string feeds only on itself.
        const float y = (i < burst ? excite[i] : 0.0f) + loss * 0.5f * (a + b);
        line[write] = y;
        step(write);
        step(t0);
        step(t1);
        step(t2);
        const float g = y * p.gain;
        out[2 * i] = g * panL;
        out[2 * i + 1] = g * panR;
    }
    Place(at, out);
}

void Synth::Add(float at, const Knock& knock) {
    const Knock k = knock;
    // The extra frames put the end taper after the decay instead of inside it.
    const size_t n = FramesOf(k.decay) + kEndFade;
    std::array<float, 4> phase{}, amp{}, fall{};
    for (size_t m = 0; m < 4; ++m) {
        // Higher modes die sooner, by the square root of their ratio: a ratio of 4 rings half as
        // long.
        const float life = k.decay / std::sqrt(std::max(k.ratios[m], 0.1f));
        fall[m] = std::exp(-kSixtyDb / (std::max(life, 0.002f) * kRate));
        // A mode near or above half the sample rate would fold back as a false lower tone, so it
        // is silenced.
        amp[m] = k.pitch * k.ratios[m] < 20000 ? k.levels[m] : 0.0f;
    }
    const size_t clickFrames = FramesOf(0.004f);
    const float bendFall = std::exp(-1 / (0.015f * kRate));  // the sag settles in ~15 ms
    uint32_t seed = NextSeed();
    OnePole clickHp(2500);
    float panL, panR;
    PanGains(k.pan, panL, panR);

    std::vector<float> out(2 * n);
    float bend = k.bend;
    for (size_t i = 0; i < n; ++i) {
        // Starts sharp and settles on the nominal pitch: 800 Hz with a bend of 0.03 begins at 824.
        const float hz = k.pitch * (1 + bend);
        bend *= bendFall;
        float s = 0;
        for (size_t m = 0; m < 4; ++m) {
            s += amp[m] * Oscillator::SineCycles(phase[m]);
            phase[m] += hz * k.ratios[m] / kRate;
            if (phase[m] >= 1) phase[m] -= 1;
            amp[m] *= fall[m];
        }
        if (i < clickFrames) {
            const float c = 1 - static_cast<float>(i) / clickFrames;
            const float rise = std::min(1.0f, static_cast<float>(i + 1) / 24);  // half a millisecond
            s += k.click * clickHp.HighPass(Oscillator::WhiteNoise(seed)) * c * c * rise;
        }
        const float g = s * k.gain;
        out[2 * i] = g * panL;
        out[2 * i + 1] = g * panR;
    }
    Place(at, out);
}

void Synth::Add(float at, const Hiss& hiss) {
    const Hiss h = hiss;
    Envelope env(h.env, h.hold);
    const size_t n = env.Frames();
    uint32_t seed = NextSeed();
    TwoPole lp;
    lp.SetCutoff(h.lowPass);
    OnePole hp(h.highPass);
    std::vector<float> out(2 * n);
    float panL = 0, panR = 0;
    for (size_t i = 0; i < n; ++i) {
        const float e = env.Next();
        // Frame 0 passes this test, which sets the pan gains before their first use. The pan runs
        // to panEnd even when only pan was set, so a sound that stays put needs both to be equal.
        if (i % 16 == 0) {
            if (h.lowPassPeak > 0) lp.SetCutoff(h.lowPass * std::pow(h.lowPassPeak / h.lowPass, e));
            PanGains(h.pan + (h.panEnd - h.pan) * static_cast<float>(i) / static_cast<float>(n), panL, panR);
        }
        float s = lp.Run(Oscillator::WhiteNoise(seed));
        if (h.highPass > 0) s = hp.HighPass(s);
        const float g = s * e * h.gain;
        out[2 * i] = g * panL;
        out[2 * i + 1] = g * panR;
    }
    Place(at, out);
}

void Synth::Add(float at, const Synth& layer, float gain) {
    // A negative start counts as zero in Place too, so this shortcut gives the same result without
    // the copy.
    if (gain == 1 && at <= 0 && layer.Frames() == Frames()) {  // the common case: a layer laid over us
        for (size_t i = 0; i < buf_.size(); ++i) buf_[i] += layer.buf_[i];
        return;
    }
    std::vector<float> out(layer.buf_);
    for (float& x : out) x *= gain;
    // No taper: a layer has its own ending, and fading it would leave a dip at the seam of a loop.
    Place(at, out, false);
}

void Synth::LowPass(float hz) {
    TwoPole l, r;
    l.SetCutoff(hz);
    r.SetCutoff(hz);
    Sweep(0.05f, [&](size_t f, bool warm) {
        const float a = l.Run(buf_[2 * f]), b = r.Run(buf_[2 * f + 1]);
        if (warm) return;
        buf_[2 * f] = a;
        buf_[2 * f + 1] = b;
    });
}

void Synth::HighPass(float hz) {
    OnePole l(hz), r(hz);
    // Lower cutoffs settle more slowly, so the warm-up grows: 0.5 s at 20 Hz, and 0.05 s from 200
    // Hz up. hz must be above zero.
    Sweep(std::max(0.05f, 10 / hz), [&](size_t f, bool warm) {
        const float a = l.HighPass(buf_[2 * f]), b = r.HighPass(buf_[2 * f + 1]);
        if (warm) return;
        buf_[2 * f] = a;
        buf_[2 * f + 1] = b;
    });
}

void Synth::AddReverb(const Reverb::Settings& settings, float wet) {
    // The buffer does not grow, so without looping the tail is cut at its end; leave room for it
    // when choosing the length.
    Reverb room(settings);
    // Dry samples are read before they are written, so the room always hears the dry signal.
    Sweep(4.0f, [&](size_t f, bool warm) {  // the longest tail has fallen ~110 dB in 4 s
        float l, r;
        room.Process(buf_[2 * f], buf_[2 * f + 1], l, r);
        if (warm) return;
        buf_[2 * f] += wet * l;
        buf_[2 * f + 1] += wet * r;
    });
}

void Synth::Gain(float g) {
    for (float& s : buf_) s *= g;
}

float Synth::Peak() const {
    float p = 0;
    for (float s : buf_) p = std::max(p, std::fabs(s));
    return p;
}

float Synth::Rms() const {
    double sum = 0;
    for (float s : buf_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buf_.size())));
}

// Slides a 50 ms window in half-window steps over the high-passed power and keeps the loudest.
float Synth::Loudness() const {
    constexpr size_t kWindow = 2400, kHop = 1200;
    const size_t n = Frames();
    std::vector<float> weighted(n);
    OnePole l(300), r(300);
    for (size_t i = 0; i < n; ++i) {
        const float a = l.HighPass(buf_[2 * i]), b = r.HighPass(buf_[2 * i + 1]);
        weighted[i] = a * a + b * b;
    }
    double best = 0;
    for (size_t at = 0; at < n; at += kHop) {
        const size_t end = std::min(n, at + kWindow);
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += weighted[i];
        // Always divides by a full window, so a shorter sound counts as quieter: 600 frames at a
        // steady level read 6 dB lower than 2400. The 2 averages the two sides.
        best = std::max(best, sum / (2.0 * static_cast<double>(std::max(kWindow, end - at))));
        // Later windows would hold only part of this one.
        if (end == n) break;
    }
    return best > 0 ? static_cast<float>(10 * std::log10(best)) : -200.0f;
}

void Synth::NormalizeLoudness(float db, float maxPeak) {
    const float peak = Peak();
    if (peak <= 0) return;
    const float g = std::pow(10.0f, (db - Loudness()) / 20);
    // Going from -30 to -20 dB asks for a gain of 3.16, but a peak of 0.4 with maxPeak 0.9 allows
    // only 2.25, so the sound ends up below the target.
    Gain(std::min(g, maxPeak / peak));
}

void Synth::Normalize(float peak) {
    const float p = Peak();
    if (p > 0) Gain(peak / p);
}

void Synth::TrimTail(float db) {
    if (loop_) return;
    // At -60 dB this is a thousandth of the peak. In a silent buffer it is 0, nothing lies below
    // it, and the length stays.
    const float floor = Peak() * std::pow(10.0f, db / 20);
    size_t last = Frames();
    while (last > 1 && std::fabs(buf_[2 * last - 1]) < floor && std::fabs(buf_[2 * last - 2]) < floor) --last;
    // Keeps 240 quiet frames after the last loud one; the 10 ms fade covers those and about as
    // many before them.
    buf_.resize(std::min(Frames(), last + kEndFade) * 2);
    FadeOut(0.01f);
}

void Synth::FadeIn(float seconds) {
    // At least one frame, so even a fade of zero seconds silences the first frame.
    const size_t n = std::min(Frames(), std::max<size_t>(FramesOf(seconds), 1));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buf_[2 * i] *= g;
        buf_[2 * i + 1] *= g;
    }
}

void Synth::FadeOut(float seconds) {
    const size_t total = Frames();
    const size_t n = std::min(total, std::max<size_t>(FramesOf(seconds), 1));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        // Counts back from the end, so the very last frame gets gain 0.
        const size_t f = total - 1 - i;
        buf_[2 * f] *= g;
        buf_[2 * f + 1] *= g;
    }
}

AudioClipPtr Synth::ToClip(std::string name) const {
    return AudioClip::FromFloat(std::move(name), buf_, AudioClip::kChannels, AudioClip::kSampleRate);
}

// Callable only on an rvalue, as in std::move(synth).TakeClip(name), which makes giving up the
// buffer visible at the call.
AudioClipPtr Synth::TakeClip(std::string name) && {
    return AudioClip::FromStereo(std::move(name), std::move(buf_));
}

}  // namespace eng
