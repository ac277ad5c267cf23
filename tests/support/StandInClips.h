#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

// Short constant clips named as the bank's, in its order: enough to see what played, at no cost
// (synthesising the real ones takes seconds under the sanitizers).
inline std::vector<eng::AudioClipPtr> StandInClips() {
    std::vector<eng::AudioClipPtr> out;
    for (std::string_view name : eng::SoundBank::kNames) {
        const float seconds = name == "BGM" || name == "CREATE" ? 10.0f : 0.2f;
        std::vector<float> samples(static_cast<size_t>(seconds * eng::AudioClip::kSampleRate) * 2, 0.1f);
        out.push_back(eng::AudioClip::FromFloat(std::string(name), samples, 2, eng::AudioClip::kSampleRate));
    }
    return out;
}
