/*
 * Checks the sound component from the outside: a source on a world object is played, paused,
 * disabled or destroyed, and the effect is read in two places. The recording backend lists the
 * events the source reported, and mixing a short block shows what can really be heard. World steps
 * move clip time on through the backend, and so does mixing for a level, so times are compared
 * before a level is taken or with some tolerance.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

using namespace eng;
using namespace audiotest;

namespace {

// A World with a recording backend, a speaker object and clips that show in the mix who sounds.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // The service takes ownership of the backend, so the raw pointer is taken before the move
        // and holds as long as this backend stays installed.
        record = backend.get();
        world.GetService<AudioService>().SetBackend(std::move(backend));
        source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    // Runs frames of 1/50 s (960 sample frames each).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // One mixed sample (left) after the glides have settled.
    float Level() {
        // One frame more than a ramp, so that a fade begun just before has finished by the last
        // frame; its left sample is the last but one value in the buffer.
        std::vector<float> out(2 * (AudioMixer::kRampFrames + 1));
        world.GetService<AudioService>().Mixer().Mix(out.data(), AudioMixer::kRampFrames + 1);
        return out[out.size() - 2];
    }

    World world;
    NullAudioBackend* record = nullptr;
    AudioSource* source = nullptr;
    // The two levels are exact in binary and give distinct sums: 0.375 means both sound, 0.25 the
    // music alone and 0.125 the blip alone.
    AudioClipPtr music = Constant("music", 0.25f, 1.0f);
    AudioClipPtr blip = Constant("blip", 0.125f, 0.1f);
};

}  // namespace

TEST_F(AudioSourceTest, PlayAndOneShotBothSoundAndAreRecorded) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 1u);
    EXPECT_FLOAT_EQ(Level(), 0.375f);
    EXPECT_EQ(record->Lines(),
              (std::vector<std::string>{"Play music on Speaker (loop)", "OneShot blip on Speaker"}));

    Frames(10);  // the blip (0.1 s) has ended, the music goes on
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
}

TEST_F(AudioSourceTest, LoopingOrNotDecidesWhetherTheClipEnds) {
    for (const bool loop : {false, true}) {
        // The clip lasts 0.3 s, so after 0.5 s the single play is over and the loop is 0.2 s into
        // its second round, give or take one world frame.
        source->SetClip(Constant(loop ? "looped" : "once", 0.1f, 0.3f));
        source->SetLoop(loop);
        source->Play();
        Frames(25);  // 0.5 s
        EXPECT_EQ(source->IsPlaying(), loop);
        if (loop) {
            EXPECT_NEAR(source->Time(), 0.2f, 0.021f);
        }
    }
}

TEST_F(AudioSourceTest, PauseAndUnPauseResumeWhereItStopped) {
    source->SetClip(music);
    source->Play();
    Frames(20);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float at = source->Time();
    EXPECT_NEAR(at, 0.4f, 0.021f);
    Frames(30);
    // The 30 frames run while paused would have added 0.6 s to a running clip.
    EXPECT_FLOAT_EQ(source->Time(), at);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    EXPECT_EQ(record->Lines(), (std::vector<std::string>{"Play music on Speaker", "Pause music on Speaker",
                                                         "UnPause music on Speaker"}));
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesInsteadOfRestarting) {
    source->SetClip(music);
    source->Play();
    Frames(20);
    source->Pause();
    const float at = source->Time();
    // Resuming through Play is reported as UnPause, so the counts below come to one UnPause and
    // two Plays: the first start and the restart.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), at);
    source->Play();  // a playing source restarts
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(record->Count(AudioEventKind::UnPause), 1u);
    EXPECT_EQ(record->Count(AudioEventKind::Play), 2u);
}

TEST_F(AudioSourceTest, StopSilencesClipAndOneShots) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0u);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    source->Stop();  // nothing left to stop: not recorded again
    // Clip and one-shot were stopped by one call, which counts as a single event.
    EXPECT_EQ(record->Count(AudioEventKind::Stop), 1u);
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentAndCannotStart) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    {
        // Both refused calls log a line and leave no event, so the record still ends with the Stop
        // caused by disabling.
        LogCapture log;
        source->Play();
        source->PlayOneShot(blip);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());  // enabling does not bring the sound back
    EXPECT_EQ(record->Lines(),
              (std::vector<std::string>{"Play music on Speaker (loop)", "Stop music on Speaker"}));
}

TEST_F(AudioSourceTest, PausedSourceKeepsItsPlaceWhileDisabled) {
    source->SetClip(music);
    source->Play();
    Frames(10);
    source->Pause();
    const float at = source->Time();
    // Disabling ends a playing sound for good, but a paused one keeps its position, so Play
    // afterwards resumes instead of starting at 0.
    source->SetEnabled(false);
    Frames(10);
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), at);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffOrDestroyingItStopsTheSound) {
    source->SetClip(music);
    source->Play();
    source->GameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    source->GameObject().SetActive(true);
    source->Play();
    // The frame run after Destroy lets the removal take effect. The source pointer must not be
    // used from here on; the record belongs to the service and stays readable. The two Stops come
    // from switching off and from destroying.
    world.Destroy(&source->GameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_EQ(record->Count(AudioEventKind::Stop), 2u);
}

TEST_F(AudioSourceTest, VolumeAndClipChangesReachThePlayingSound) {
    source->SetClip(music);
    source->Play();
    source->PlayOneShot(blip, 0.5f);
    // The one-shot's own factor gives 0.125 * 0.5 = 0.0625, and the source volume then scales clip
    // and one-shot alike. Changing the clip ends the music only: the one-shot goes on at 0.0625 *
    // 0.5 = 0.03125.
    EXPECT_FLOAT_EQ(Level(), 0.25f + 0.0625f);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Level(), 0.125f + 0.03125f);
    source->SetClip(blip);  // another clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.03125f);
    // Out-of-range volumes are clamped to 1.
    source->SetVolume(7);
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, SetTimeSeeksOrSetsTheNextStart) {
    source->SetClip(music);
    // With nothing playing, the time is kept as the starting point for the next Play; during play
    // the same call moves the running voice.
    source->SetTime(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->SetTime(0.75f);
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);
    source->SetTime(99);  // clamped into the clip
    EXPECT_LT(source->Time(), music->Length());
}

TEST_F(AudioSourceTest, NoClipOrAnEmptyClipPlaysNothing) {
    source->Play();
    source->PlayOneShot(nullptr);
    LogCapture log;
    // Three channels are refused, which yields a clip with no frames rather than a null pointer,
    // so Play has to catch the empty clip as well as the missing one.
    source->SetClip(AudioClip::FromFloat("broken", std::vector<float>{0.1f}, 3, 48000));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(record->Events().empty());
}

TEST_F(AudioSourceTest, GlobalVolumeScalesTheWholeMix) {
    source->SetClip(music);
    source->Play();
    auto& audio = world.GetService<AudioService>();
    audio.SetGlobalVolume(0);
    // A muted voice still runs on, so the music is heard again below without a new Play.
    EXPECT_FLOAT_EQ(Level(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // muted, not stopped
    audio.SetGlobalVolume(1);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
}

TEST(AudioService, SwappingBackendsDetachesTheOldOne) {
    World world;
    auto& audio = world.GetService<AudioService>();
    EXPECT_EQ(audio.Backend().Name(), "null");
    auto first = std::make_unique<NullAudioBackend>();
    NullAudioBackend* firstRaw = first.get();
    audio.SetBackend(std::move(first));
    auto& src = *world.CreateObject("S").AddComponent<AudioSource>();
    src.SetClip(Constant("c", 0.1f, 0.5f));
    src.Play();
    EXPECT_EQ(firstRaw->Events().size(), 1u);
    audio.SetBackend(nullptr);  // a fresh null backend
    EXPECT_NE(&audio.Backend(), firstRaw);
    // One step longer than the 0.5 s clip is enough to end it, which shows that the voice outlived
    // the swap and is now driven by the new backend.
    world.Step(0.6f);  // the new backend's clock runs the clip out
    EXPECT_FALSE(src.IsPlaying());
}

TEST(NullAudioBackend, KeepsOnlyTheLatestEvents) {
    NullAudioBackend b;
    // Clips are named by their index, so with ten events too many, 0 to 9 fall out and "10"
    // becomes the oldest one left.
    for (size_t i = 0; i < NullAudioBackend::kMaxEvents + 10; ++i)
        b.OnEvent({AudioEventKind::OneShot, std::to_string(i), "s", false});
    EXPECT_EQ(b.Events().size(), NullAudioBackend::kMaxEvents);
    EXPECT_EQ(b.Events().front().clip, "10");
}
