/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go. The clip overload passes its samples to the general one, which checks the format before
 * anything touches the disk.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Reads exactly four characters, which is why "fmt " carries a space.
void PutTag(std::vector<char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(tag[i]);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const AudioClip& clip) {
    return Write(path, clip.Samples(), AudioClip::kChannels, AudioClip::kSampleRate);
}

bool WavWriter::Write(const std::string& path, std::span<const float> samples, int channels, int rate) {
    if (channels < 1 || channels > 8 || rate <= 0) {
        Log::Error("wav '" + path + "': bad format (" + std::to_string(channels) + " channels, " +
                   std::to_string(rate) + " Hz)");
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size leaves out the first 8 of the 44 header bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 192000 and 4 for stereo at 48000 Hz.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping would let NaN through, and lround has no defined result for it.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        Log::Error("wav '" + path + "': cannot write the file");
        return false;
    }
    return true;
}

}  // namespace eng
