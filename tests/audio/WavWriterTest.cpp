/*
 * Writes a tiny clip to disk and checks the raw bytes against the WAV layout, then checks that a
 * failed write returns false and logs one line. The header is decoded by hand from fixed offsets
 * instead of through a reader.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "AudioTestUtil.h"
#include "data/TempDir.h"

using namespace eng;

TEST(WavWriter, WritesA16BitStereoFileThatReadsBack) {
    const TempDir dir;
    const auto path = dir / "clip.wav";
    const std::vector<float> samples = {0.0f, 0.5f, -1.0f, 2.0f};  // 2 frames; 2.0 clamps
    ASSERT_TRUE(
        WavWriter::Write(path.string(), *AudioClip::FromFloat("w", samples, 2, AudioClip::kSampleRate)));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header is followed by 2 frames of 2 channels at 2 bytes each. Later reads index
    // into these bytes, so a wrong size ends the test.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // Values are little-endian. Going through uint8_t first keeps a byte such as 0x80 from being
    // sign-extended where char is signed; 48000 is stored as 80 BB 00 00.
    const auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1])
                                                                           << 8);
    };
    const auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
    };
    EXPECT_EQ(u16(22), 2u);      // channels
    EXPECT_EQ(u32(24), 48000u);  // rate
    EXPECT_EQ(u16(34), 16u);     // bits
    EXPECT_EQ(u32(40), 8u);      // data bytes
    const auto sample = [&](size_t i) { return static_cast<int16_t>(u16(44 + 2 * i)); };
    EXPECT_EQ(sample(0), 0);
    // The scale is 32767, so 0.5 becomes 16383.5 and rounds up, while -1 gives -32767 and not
    // -32768.
    EXPECT_EQ(sample(1), 16384);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
}

TEST(WavWriter, AnUnwritablePathIsLogged) {
    LogCapture log;
    EXPECT_FALSE(WavWriter::Write("/nonexistent-dir/x.wav", std::vector<float>{0.0f}, 1, 48000));
    EXPECT_EQ(log.lines.size(), 1u);
}
