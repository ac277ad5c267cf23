/*
 * Measures synthesised clips sample by sample: length, peak, loudness, silent edges, loop joins
 * and repeatability. The first test builds a whole bank and checks its lookups against the name
 * table, while the tests of edges, seams, levels and repeatability share clips through the
 * fixture's cache. Samples are interleaved stereo, so frame i holds samples 2i and 2i+1, and
 * levels are in decibels relative to an amplitude of 1.0.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "AudioTestUtil.h"

using eng::AudioClip;
using eng::SoundBank;
using namespace audiotest;

namespace {

// Synthesis is the slow part under the sanitizers, so each test makes only the clips it looks at, once
// per process.
class SoundBankTest : public ::testing::Test {
protected:
    // The cache is a static local, so it outlasts the fixture, which is built anew for each test.
    // Its keys are views that don't own their text, so callers must pass names that live as long
    // as the process, such as string literals. A failed synthesis leaves a null entry and is tried
    // again on the next call.
    static eng::AudioClipPtr Clip(std::string_view name) {
        static std::map<std::string_view, eng::AudioClipPtr> made;
        auto& clip = made[name];
        if (!clip) clip = SoundBank::Synthesize(name);
        return clip;
    }
    static std::vector<eng::AudioClipPtr> Effects() {
        std::vector<eng::AudioClipPtr> out;
        for (std::string_view n : SoundBank::kNames)
            if (!SoundBank::Loops(n)) out.push_back(Clip(n));
        return out;
    }
};

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.Samples()) p = std::max(p, std::fabs(s));
    return p;
}

double Db(double x) {
    return 20 * std::log10(std::max(x, 1e-12));
}

}  // namespace

TEST_F(SoundBankTest, EveryClipIsThereAudibleAndUnclipped) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // Rows must stand in the order of kNames, because one index below picks the case, the name and
    // the bank's clip together.
    const Case cases[] = {{"BGM", 20, 40},         {"CLICK", 0.01f, 0.15f},   {"BOXOPEN", 0.5f, 3},
                          {"TRANSITION", 0.3f, 2}, {"TILE", 0.02f, 0.3f},     {"MATCH", 0.3f, 2},
                          {"CREATE", 1, 5},        {"COLLIDER", 0.01f, 0.3f}, {"POPUP", 0.05f, 1},
                          {"LVUP", 0.5f, 3},       {"WIN", 1.5f, 3.5f},       {"FAIL", 0.8f, 3},
                          {"CHI", 0.3f, 2.5f},     {"PENG", 0.3f, 2.5f},      {"GANG", 0.3f, 3}};
    ASSERT_EQ(std::size(cases), SoundBank::kNames.size());
    const SoundBank bank;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(SoundBank::kNames[i], c.name);
        const auto clip = bank.Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(bank.Clips()[i], clip);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        const float peak = Peak(*clip);
        EXPECT_LT(peak, 0.8f) << c.name;  // headroom for overlaps; never near clipping
        const double rms = Rms(clip->Samples(), 0, clip->Frames());
        // -40 dB is an RMS of 0.01 and -12 dB a peak of about 0.25, so with the limit above a peak
        // must lie between roughly 0.25 and 0.8.
        EXPECT_GT(Db(rms), -40) << c.name;
        EXPECT_GT(Db(peak), -12) << c.name;
        for (float s : clip->Samples()) ASSERT_TRUE(std::isfinite(s)) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(bank.Get("NOPE"), nullptr);
    EXPECT_TRUE(log.Contains("NOPE"));
}

TEST_F(SoundBankTest, EffectsBeginAndEndOnSilence) {
    for (const auto& clip : Effects()) {
        const auto s = clip->Samples();
        EXPECT_LT(std::max(std::fabs(s[0]), std::fabs(s[1])), 1e-3f) << clip->Name();
        EXPECT_LT(std::max(std::fabs(s[s.size() - 1]), std::fabs(s[s.size() - 2])), 1e-3f) << clip->Name();
        // Faded in and out: the first and last quarter millisecond stay well under the clip's peak.
        const float peak = *std::max_element(s.begin(), s.end(),
                                             [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        // 24 samples are 12 stereo frames, a quarter millisecond at 48000 frames a second. The
        // peak was picked by magnitude and may be negative, hence the fabs around it.
        for (size_t i = 0; i < 24; ++i) {
            ASSERT_LT(std::fabs(s[i]), 0.3f * std::fabs(peak)) << clip->Name() << " " << i;
            ASSERT_LT(std::fabs(s[s.size() - 1 - i]), 0.3f * std::fabs(peak)) << clip->Name() << " " << i;
        }
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutASeam) {
    for (const char* name : {"BGM", "CREATE"}) {
        ASSERT_TRUE(SoundBank::Loops(name));
        const auto clip = Clip(name);
        const auto s = clip->Samples();
        const size_t n = clip->Frames();
        // The step from the last frame to the first is an ordinary one...
        std::vector<float> steps;
        for (size_t i = 1; i < n; ++i)
            steps.push_back(
                std::max(std::fabs(s[2 * i] - s[2 * i - 2]), std::fabs(s[2 * i + 1] - s[2 * i - 1])));
        // Only the element at the 99% position has to be in its sorted place, so a partial sort is
        // enough. Using this percentile instead of the maximum keeps one rare jump inside the clip
        // from excusing an equally large one at the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float p99 = steps[steps.size() * 99 / 100];
        const float seam = std::max(std::fabs(s[0] - s[2 * n - 2]), std::fabs(s[1] - s[2 * n - 1]));
        EXPECT_LE(seam, p99) << clip->Name();
        // ...and the level carries on across it (nothing was cut off at the end or missing at the start).
        const size_t w = 2400;
        // Each window lasts 50 ms, and 3 dB lets one RMS be about 1.4 times the other.
        EXPECT_NEAR(Db(Rms(s, n - w, n) / Rms(s, 0, w)), 0.0, 3.0) << clip->Name();
    }
}

TEST_F(SoundBankTest, LevelsAreBalanced) {
    // The music sits under the effects; frequent small sounds stay modest.
    const auto loudest50ms = [](const AudioClip& c) {
        double best = 0;
        // Windows of 2400 frames start every 1200, so a burst split by one window is caught by the
        // next. The last ones are cut at the clip's end: 3000 frames give 0-2400, 1200-3000 and
        // 2400-3000.
        for (size_t at = 0; at < c.Frames(); at += 1200)
            best = std::max(best, Rms(c.Samples(), at, std::min(c.Frames(), at + 2400)));
        return Db(best);
    };
    const double music = Db(Rms(Clip("BGM")->Samples(), 0, Clip("BGM")->Frames()));
    EXPECT_NEAR(music, -24, 1.5);
    // The bar follows the measured music level: music at -24 dB asks for more than -20 dB here.
    for (const char* name : {"WIN", "GANG", "MATCH", "CHI", "PENG", "LVUP", "BOXOPEN"})
        EXPECT_GT(loudest50ms(*Clip(name)), music + 4) << name;
    EXPECT_LT(loudest50ms(*Clip("CLICK")), loudest50ms(*Clip("CHI")));
    EXPECT_LT(loudest50ms(*Clip("COLLIDER")), loudest50ms(*Clip("TILE")));
}

TEST_F(SoundBankTest, SynthesisIsRepeatable) {
    for (const char* name : {"TILE", "CREATE", "CHI"}) {
        const auto again = SoundBank::Synthesize(name);
        const auto first = Clip(name);
        // Lengths must agree first, since std::equal is not told where the second range ends. The
        // samples are then compared exactly, with no tolerance.
        ASSERT_EQ(again->Frames(), first->Frames()) << name;
        EXPECT_TRUE(std::equal(first->Samples().begin(), first->Samples().end(), again->Samples().begin()))
            << name;
    }
}

TEST_F(SoundBankTest, UnknownNamesAreLoggedAndOnlyTheMusicLoops) {
    LogCapture log;
    EXPECT_EQ(SoundBank::Synthesize("bgm"), nullptr);  // names are exact
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("'bgm'"));
    EXPECT_TRUE(SoundBank::Loops("BGM"));
    EXPECT_TRUE(SoundBank::Loops("CREATE"));
    EXPECT_FALSE(SoundBank::Loops("TILE"));
}
