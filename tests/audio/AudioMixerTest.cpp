/*
 * Drives the mixer by hand, without a device: voices are started on clips of known constant level,
 * blocks are mixed, and the left channel shows which voices sound and how loudly. Level changes
 * are glides of kRampFrames, so a test mixes past the ramp before it expects an exact level.
 * Mixing also moves the voices on, which makes the number of frames mixed so far part of each
 * position check.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestUtil.h"

using eng::AudioMixer;
using namespace audiotest;

namespace {

// Mixes `frames` and returns the left channel.
std::vector<float> MixLeft(AudioMixer& m, size_t frames) {
    // The buffer is prefilled with a value no mix should produce, so a frame that Mix adds to or
    // leaves unwritten shows up in the checks.
    std::vector<float> out(frames * 2, -9.0f);
    m.Mix(out.data(), frames);
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
}

// The constant test clips do not start on silence, so they glide in first.
void Settle(AudioMixer& m) {
    MixLeft(m, AudioMixer::kRampFrames);
}

}  // namespace

TEST(AudioMixer, SumsVoicesAndScalesByVolume) {
    AudioMixer m;
    m.Start(Constant("a", 0.25f, 0.1f), 1.0f, false);
    m.Start(Constant("b", 0.2f, 0.1f), 0.5f, false);
    Settle(m);
    const auto left = MixLeft(m, 64);
    for (float s : left) EXPECT_FLOAT_EQ(s, 0.25f + 0.1f);
}

TEST(AudioMixer, SilenceWritesZeros) {
    AudioMixer m;
    for (float s : MixLeft(m, 300)) EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, GlobalVolumeZeroMutesAfterAGlide) {
    AudioMixer m;
    m.Start(Constant("a", 0.5f, 1), 1, true);
    Settle(m);
    m.SetGlobalVolume(0);
    const auto left = MixLeft(m, AudioMixer::kRampFrames * 3);
    EXPECT_GT(left[0], 0.4f);  // glides down rather than stepping
    // The ramp must end on exact zero, not merely near it, and stay there for the two further ramp
    // lengths mixed here.
    for (size_t i = AudioMixer::kRampFrames; i < left.size(); ++i) ASSERT_EQ(left[i], 0.0f) << i;
    EXPECT_EQ(m.GlobalVolume(), 0.0f);
    m.SetGlobalVolume(1);
    EXPECT_NEAR(MixLeft(m, AudioMixer::kRampFrames * 2).back(), 0.5f, 1e-6);
}

TEST(AudioMixer, SoftClipKeepsLoudSumsBelowOne) {
    AudioMixer m;
    // The plain sum is 4 * 0.9 = 3.6, far above full scale. The lower bound below makes sure the
    // clipper squeezes the sum and does not simply turn it down.
    for (int i = 0; i < 4; ++i) m.Start(Constant("loud", 0.9f, 0.1f), 1, false);
    Settle(m);
    for (float s : MixLeft(m, 128)) {
        EXPECT_LT(s, 1.0f);
        EXPECT_GT(s, 0.95f);
    }
    EXPECT_EQ(AudioMixer::SoftClip(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::SoftClip(-0.7f), -0.7f);
    EXPECT_GT(AudioMixer::SoftClip(-3.0f), -1.0f);
}

TEST(AudioMixer, ClipEndsOrLoops) {
    AudioMixer m;
    const auto clip = Constant("c", 0.3f, 0.01f);  // 480 frames
    const auto once = m.Start(clip, 1, false);
    const auto looped = m.Start(clip, 1, true);
    const auto left = MixLeft(m, 1000);
    // Frame 479 is the last one both voices share, 0.3 + 0.3. At 480 the single voice is gone and
    // the looped one has wrapped without a gap; after 1000 frames it stands at 1000 - 2 * 480 =
    // 40.
    EXPECT_FLOAT_EQ(left[479], 0.6f);
    EXPECT_FLOAT_EQ(left[480], 0.3f);
    EXPECT_FLOAT_EQ(left[999], 0.3f);
    EXPECT_FALSE(m.IsActive(once));
    EXPECT_TRUE(m.IsActive(looped));
    EXPECT_EQ(m.Position(looped), 1000u % 480u);
}

TEST(AudioMixer, PauseKeepsThePlaceAndResumeGoesOn) {
    AudioMixer m;
    const auto v = m.Start(Constant("c", 0.3f, 1), 1, false);
    MixLeft(m, 1000);
    m.Pause(v);
    const auto fading = MixLeft(m, AudioMixer::kRampFrames * 2);
    EXPECT_GT(fading[0], 0.0f);
    EXPECT_EQ(fading.back(), 0.0f);
    const size_t paused = m.Position(v);
    // The fade-out still consumes clip frames, so the voice comes to rest up to one ramp after the
    // 1000 frames already played. From then on further mixing must not move it.
    EXPECT_LE(paused, 1000u + AudioMixer::kRampFrames + 1);
    MixLeft(m, 5000);
    EXPECT_EQ(m.Position(v), paused);
    EXPECT_TRUE(m.IsPaused(v));
    m.Resume(v);
    EXPECT_FLOAT_EQ(MixLeft(m, AudioMixer::kRampFrames * 2).back(), 0.3f);
    EXPECT_EQ(m.Position(v), paused + AudioMixer::kRampFrames * 2);
}

TEST(AudioMixer, StopFadesOutAndStaleHandlesAreHarmless) {
    AudioMixer m;
    const auto v = m.Start(Constant("c", 0.3f, 1), 1, true);
    Settle(m);
    m.Stop(v);
    EXPECT_FALSE(m.IsActive(v));
    const auto left = MixLeft(m, AudioMixer::kRampFrames * 2);
    EXPECT_GT(left[0], 0.0f);
    EXPECT_EQ(left.back(), 0.0f);
    const auto w = m.Start(Constant("d", 0.1f, 1), 1, true);  // may reuse the slot
    // The old id must not reach the new voice even if both used the same slot; an id matched by
    // slot alone would stop, mute or pause w here.
    m.Stop(v);
    m.SetVolume(v, 0);
    m.Pause(v);
    EXPECT_TRUE(m.IsActive(w));
    EXPECT_FLOAT_EQ(MixLeft(m, AudioMixer::kRampFrames + 8).back(), 0.1f);
}

TEST(AudioMixer, VoicesBeyondCapacityAreDroppedOnce) {
    LogCapture log;
    AudioMixer m;
    const auto clip = Constant("c", 0.01f, 0.01f);
    std::vector<eng::VoiceId> ids;
    // The five starts past the limit return invalid ids but share a single log line. The clips are
    // quiet so that the full set still adds up linearly, below the level where SoftClip bends the
    // sum.
    for (size_t i = 0; i < AudioMixer::kMaxVoices + 5; ++i) ids.push_back(m.Start(clip, 1, false));
    for (size_t i = 0; i < AudioMixer::kMaxVoices; ++i) EXPECT_TRUE(ids[i].Valid());
    for (size_t i = AudioMixer::kMaxVoices; i < ids.size(); ++i) EXPECT_FALSE(ids[i].Valid());
    EXPECT_EQ(m.DroppedVoices(), 5u);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FLOAT_EQ(MixLeft(m, AudioMixer::kRampFrames + 4).back(), 0.01f * AudioMixer::kMaxVoices);
    MixLeft(m, 1000);  // all end
    EXPECT_EQ(m.ActiveVoices(), 0u);
    EXPECT_TRUE(m.Start(clip, 1, false).Valid());
}

TEST(AudioMixer, KeepsClipsAliveUntilCollectedAfterTheyEnd) {
    AudioMixer m;
    auto clip = Constant("c", 0.2f, 0.01f);
    const std::weak_ptr<const eng::AudioClip> watch = clip;
    // Moving the pointer in leaves the mixer as the sole owner, so the weak pointer shows exactly
    // when the mixer lets go.
    m.Start(std::move(clip), 1, false);
    m.Collect();
    EXPECT_FALSE(watch.expired());  // still playing
    MixLeft(m, 1000);
    EXPECT_FALSE(watch.expired());  // ended on the mixing side, but only the game thread frees it
    m.Collect();
    EXPECT_TRUE(watch.expired());
}

TEST(AudioMixer, AdvanceMovesTimeWithoutSound) {
    AudioMixer m;
    const auto clip = Constant("c", 0.2f, 0.1f);  // 4800 frames
    const auto once = m.Start(clip, 1, false);
    const auto looped = m.Start(clip, 1, true);
    const auto paused = m.Start(clip, 1, false);
    m.Pause(paused);
    m.Advance(3000);
    EXPECT_EQ(m.Position(once), 3000u);
    EXPECT_EQ(m.Position(paused), 0u);
    m.Advance(3000);
    EXPECT_FALSE(m.IsActive(once));
    // 6000 frames into a 4800-frame loop leave 1200. The paused voice had not moved before its
    // pause, so it stays at 0.
    EXPECT_EQ(m.Position(looped), 1200u);
    EXPECT_TRUE(m.IsPaused(paused));
}

TEST(AudioMixer, StartsOnSilenceAtFullLevelOtherwiseGlidesIn) {
    AudioMixer m;
    std::vector<float> attack(200, 0.0f);
    // Samples are interleaved, so indices 0 and 1 are the silent first frame. Such a clip can
    // start without a click and needs no glide, which would blunt its attack: frame 1 is already
    // at full level.
    for (size_t i = 2; i < attack.size(); ++i) attack[i] = 0.5f;  // a silent first frame, then a step
    m.Start(eng::AudioClip::FromFloat("attack", attack, 2, eng::AudioClip::kSampleRate), 1, false);
    EXPECT_FLOAT_EQ(MixLeft(m, 2).back(), 0.5f);

    AudioMixer n;
    n.Start(Constant("dc", 0.5f, 0.1f), 1, false);
    const auto left = MixLeft(n, AudioMixer::kRampFrames + 1);
    EXPECT_LT(left[0], 0.01f);
    EXPECT_FLOAT_EQ(left.back(), 0.5f);
}
