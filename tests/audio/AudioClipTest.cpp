/*
 * Feeds raw samples to the clip factories and reads back what they store: stereo frames at the
 * engine's own rate, whatever channel count, sample format or rate came in. Input that cannot be
 * used still yields a clip object, with zero frames if nothing can be kept, so the caller gets a
 * non-null pointer and a log line.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "AudioTestUtil.h"

using eng::AudioClip;
using namespace audiotest;

TEST(AudioClip, MonoIsSpreadToBothSidesAndInt16IsScaled) {
    const auto mono = AudioClip::FromFloat("m", std::vector<float>{0.5f, -0.25f}, 1, AudioClip::kSampleRate);
    ASSERT_EQ(mono->Frames(), 2u);
    EXPECT_EQ(mono->Sample(1, 0), -0.25f);
    EXPECT_EQ(mono->Sample(1, 1), -0.25f);

    // Four values over two channels make two frames. Dividing by 32768 turns 16384 into 0.5 and
    // -32768 into exactly -1, while 32767 ends just short of 1, hence the tolerance on the last
    // check.
    const auto pcm =
        AudioClip::FromInt16("p", std::vector<int16_t>{16384, -32768, 0, 32767}, 2, AudioClip::kSampleRate);
    ASSERT_EQ(pcm->Frames(), 2u);
    EXPECT_FLOAT_EQ(pcm->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(pcm->Sample(0, 1), -1.0f);
    EXPECT_NEAR(pcm->Sample(1, 1), 1.0f, 1e-4);
    EXPECT_EQ(pcm->Name(), "p");
}

TEST(AudioClip, OtherRatesAreResampledKeepingPitchAndLength) {
    struct Case {
        int rate;
    };
    for (const Case c : {Case{22050}, Case{44100}, Case{96000}}) {
        std::vector<float> s(static_cast<size_t>(c.rate / 2));  // half a second of 440 Hz
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / c.rate));
        const auto clip = AudioClip::FromFloat("r", s, 1, c.rate);
        EXPECT_NEAR(clip->Length(), 0.5f, 1e-3) << c.rate;
        const std::vector<float> out(clip->Samples().begin(), clip->Samples().end());
        // Half a second holds about 220 rising crossings, so one more or less shifts the result by
        // 2 Hz and the tolerance allows a miscount of two.
        EXPECT_NEAR(Frequency(out, AudioClip::kSampleRate), 440.0, 4.0) << c.rate;
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        EXPECT_NEAR(peak, 0.5f, 0.01f) << c.rate;
    }
}

TEST(AudioClip, BadInputIsLoggedAndMadeSafe) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels, rate;
        size_t frames;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Three values in stereo keep one whole frame and drop the odd value; non-finite values are
    // replaced in place, so four samples still make two frames.
    const Case cases[] = {
        {"three channels", {0.1f, 0.1f, 0.1f}, 3, 48000, 0},
        {"zero rate", {0.1f, 0.1f}, 2, 0, 0},
        {"partial frame", {0.1f, 0.2f, 0.3f}, 2, 48000, 1},
        {"not numbers", {nan, 0.5f, inf, -inf}, 2, 48000, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto clip = AudioClip::FromFloat("bad", c.samples, c.channels, c.rate);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->Frames(), c.frames) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains("'bad'")) << c.what;
        for (float s : clip->Samples()) EXPECT_TRUE(std::isfinite(s)) << c.what;
    }
}
