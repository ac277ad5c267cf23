/*
 * Brings samples into the one format clips are stored in, 48 kHz stereo float. The From functions
 * drop a partial last frame, and those taking floats also zero the samples that are not finite.
 * FromFloat and FromInt16 then go through Make, which converts rate and channels, while FromStereo
 * keeps the buffer it was given. An unusable format still yields a clip, one without samples,
 * rather than a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

bool CheckFormat(const std::string& name, size_t count, int channels, int rate) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio clip '" + name + "': " + std::to_string(channels) + " channels, expected 1 or 2");
        return false;
    }
    if (rate < kMinRate || rate > kMaxRate) {
        Log::Error("audio clip '" + name + "': sample rate " + std::to_string(rate) + " Hz is out of range");
        return false;
    }
    // The channel test above keeps this from dividing by 0. The partial frame is only logged here;
    // the callers trim it.
    if (count % channels != 0) Log::Error("audio clip '" + name + "': partial last frame dropped");
    return true;
}

// Catmull-Rom through the four neighbours: smooth enough for our own material, which is already at the
// mixer rate in practice.
float Cubic(const std::vector<float>& in, size_t stride, size_t ch, double pos) {
    const size_t frames = in.size() / stride;
    const auto at = [&](long i) {
        // Positions past either end repeat the edge frame. This needs at least one frame, which
        // holds because Make computes no output frames for empty input.
        const long c = i < 0 ? 0 : (i >= static_cast<long>(frames) ? static_cast<long>(frames) - 1 : i);
        return in[static_cast<size_t>(c) * stride + ch];
    };
    const long i = static_cast<long>(std::floor(pos));
    const float t = static_cast<float>(pos - static_cast<double>(i));
    const float p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // At t = 0 this gives p1 and at t = 1 it gives p2, so neighbouring pieces of the curve meet.
    return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

}  // namespace

AudioClipPtr AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels, int rate) {
    if (!CheckFormat(name, samples.size(), channels, rate))
        return AudioClipPtr(new AudioClip(std::move(name), {}));
    std::vector<float> data(samples.begin(), samples.end() - static_cast<long>(samples.size() % channels));
    size_t bad = 0;
    // Done before Make, where Cubic would spread one bad sample to the output frames around it.
    for (float& s : data) {
        if (std::isfinite(s)) continue;
        s = 0;
        ++bad;
    }
    if (bad)
        Log::Error("audio clip '" + name + "': " + std::to_string(bad) +
                   " samples were not numbers, set to 0");
    return Make(std::move(name), std::move(data), channels, rate);
}

AudioClipPtr AudioClip::FromStereo(std::string name, std::vector<float>&& samples) {
    if (samples.size() % kChannels) {
        Log::Error("audio clip '" + name + "': partial last frame dropped");
        // With two channels at most one sample is left over, so one pop is enough.
        samples.pop_back();
    }
    size_t bad = 0;
    for (float& s : samples) {
        if (std::isfinite(s)) continue;
        s = 0;
        ++bad;
    }
    if (bad)
        Log::Error("audio clip '" + name + "': " + std::to_string(bad) +
                   " samples were not numbers, set to 0");
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples)));
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::span<const int16_t> samples, int channels,
                                  int rate) {
    if (!CheckFormat(name, samples.size(), channels, rate))
        return AudioClipPtr(new AudioClip(std::move(name), {}));
    std::vector<float> data(samples.size() - samples.size() % channels);
    // Maps -32768 to -1 and 32767 to just under 1.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Make(std::move(name), std::move(data), channels, rate);
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<float> in, int channels, int rate) {
    const size_t stride = static_cast<size_t>(channels);
    const size_t inFrames = in.size() / stride;
    if (rate == kSampleRate && channels == kChannels)
        return AudioClipPtr(new AudioClip(std::move(name), std::move(in)));

    // Input frames per output frame: 24000 Hz gives 0.5, so 1000 frames become 2000. Rounding can
    // leave none, as a single frame at 384000 Hz is 0.125 of an output frame.
    const double step = static_cast<double>(rate) / kSampleRate;
    const size_t outFrames =
        rate == kSampleRate ? inFrames : static_cast<size_t>(std::llround(inFrames / step));
    std::vector<float> out(outFrames * kChannels);
    for (size_t f = 0; f < outFrames; ++f) {
        for (size_t c = 0; c < kChannels; ++c) {
            const size_t src = c < stride ? c : 0;  // mono feeds both sides
            // At the mixer's rate only mono gets here, and its samples are copied unchanged.
            // Otherwise the position is worked out from f each time rather than summed, so
            // rounding errors do not build up over a long clip.
            out[f * kChannels + c] =
                rate == kSampleRate ? in[f * stride + src] : Cubic(in, stride, src, f * step);
        }
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(out)));
}

}  // namespace eng
