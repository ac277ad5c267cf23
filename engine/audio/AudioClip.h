#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
// Clips are immutable once made and shared by every source and voice that plays them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A named piece of sound, kept in the mixer's format: interleaved stereo float at kSampleRate.
// Other rates and mono are converted when the clip is made, so the mixer never resamples.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // `samples` are interleaved frames of `channels` (1 or 2) channels at `rate` Hz. Bad input (another
    // channel count, a rate out of 1000..384000, a partial last frame, NaN or infinite samples) logs a
    // line naming the clip; the clip keeps what could be used (an unusable one is empty and silent).
    static AudioClipPtr FromFloat(std::string name, std::span<const float> samples, int channels, int rate);
    static AudioClipPtr FromInt16(std::string name, std::span<const int16_t> samples, int channels, int rate);
    // Interleaved stereo already at kSampleRate, taken over without a copy (checked like FromFloat).
    static AudioClipPtr FromStereo(std::string name, std::vector<float>&& samples);

    const std::string& Name() const { return name_; }
    size_t Frames() const { return samples_.size() / kChannels; }
    float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
    bool Empty() const { return samples_.empty(); }
    // Interleaved left/right pairs, Frames() of them.
    std::span<const float> Samples() const { return samples_; }
    float Sample(size_t frame, int channel) const { return samples_[frame * kChannels + channel]; }

private:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    static AudioClipPtr Make(std::string name, std::vector<float> planar, int channels, int rate);

    std::string name_;
    std::vector<float> samples_;
};

}  // namespace eng
