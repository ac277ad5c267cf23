#pragma once

#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// Writes 16-bit PCM WAV files: for listening to what the synthesiser made and for checking a mix in
// tools. Failures are logged and return false.
class WavWriter {
public:
    static bool Write(const std::string& path, const AudioClip& clip);
    // Interleaved float samples in -1..1 (clamped).
    static bool Write(const std::string& path, std::span<const float> samples, int channels, int rate);
};

}  // namespace eng
