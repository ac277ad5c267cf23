/*
 * Checks the sound manager, the settings toggles that switch it, and the case where the clips
 * arrive late. Requests go through static SoundMgr calls to separate sources for music, single
 * effects and one long loop, with the switches in DataMgr deciding what may start. The recording
 * backend logs each event, so the tests can tell a restart from a resume and silence from a sound.
 * Toggles extends the Sound fixture because a click changes a switch and then plays an effect
 * through the same manager.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "WidgetFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/ControlTool.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/SoundRig.h"

namespace {

using eng::AudioEventKind;

class Sound : public widgettest::WidgetFixture {
protected:
    void SetUp() override { mgr = AddSound(); }
    eng::AudioSource& Bgm() const { return *mgr->audio_Bgm; }
    eng::AudioSource& Long() const { return *mgr->audio_Long; }

    SoundMgr* mgr = nullptr;
};

TEST_F(Sound, MusicAskedForTwiceIsNotRestarted) {
    SoundMgr::PlayBgm(Clips::BGM);
    RunSeconds(1);
    // The second request finds the same clip playing and leaves it alone. A restart would add a
    // second Play event and put the position back to 0 instead of about 1 s.
    SoundMgr::PlayBgm(Clips::BGM);
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_TRUE(Bgm().Loop());
    EXPECT_NEAR(Bgm().Time(), 1.0f, 0.05f);
}

TEST_F(Sound, MutingPausesTheMusicAndUnmutingResumesWhereItWas) {
    SoundMgr::PlayBgm(Clips::BGM);
    RunSeconds(1.5);
    SoundMgr::Mute(true);
    EXPECT_FALSE(Bgm().IsPlaying());
    EXPECT_FALSE(Bgm().Enabled());
    // Read after muting, so the two seconds that follow must not move it.
    const float at = Bgm().Time();
    RunSeconds(2);
    SoundMgr::Mute(false);
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_NEAR(Bgm().Time(), at, 0.001f);
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);
    // The music continues through UnPause; another Play would have started it from the beginning.
    EXPECT_EQ(Played(AudioEventKind::UnPause, "BGM"), 1u);
    SoundMgr::Mute(false);  // already playing: left alone
    EXPECT_NEAR(Bgm().Time(), at, 0.001f);
}

TEST_F(Sound, WithMusicOffAtStartUpThereIsNothingToResume) {
    DataMgr::SetMusic(false);
    // With music off the request is dropped before a clip is assigned, so it is not remembered.
    // Unmuting later enables the source but finds nothing to play.
    SoundMgr::PlayBgm(Clips::BGM);
    EXPECT_EQ(Bgm().Clip(), nullptr);
    DataMgr::SetMusic(true);
    SoundMgr::Mute(false);
    EXPECT_TRUE(Bgm().Enabled());
    EXPECT_FALSE(Bgm().IsPlaying());
    EXPECT_EQ(Record().Count(AudioEventKind::Play), 0u);
}

TEST_F(Sound, EffectsFollowTheSoundSwitch) {
    SoundMgr::PlayOneShot(Clips::TILE);
    SoundMgr::PlayOneShot(Clips::TILE);  // overlapping shots mix
    EXPECT_EQ(mgr->audio_Fx->OneShotCount(), 2u);
    // From here both kinds of effect are refused at the request; the two shots already recorded
    // stay in the count.
    DataMgr::SetSound(false);
    SoundMgr::PlayOneShot(Clips::WIN);
    SoundMgr::PlayLong(Clips::CREATE);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "TILE"), 2u);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "WIN"), 0u);
    EXPECT_FALSE(Long().IsPlaying());
}

TEST_F(Sound, StopLongEndsALoopStartedBeforeSoundWasSwitchedOff) {
    // The long source is enabled only while it is in use: PlayLong turns it on and StopLong turns
    // it off again.
    EXPECT_FALSE(Long().Enabled());
    SoundMgr::PlayLong(Clips::CREATE);
    EXPECT_TRUE(Long().IsPlaying());
    EXPECT_TRUE(Long().Loop());
    DataMgr::SetSound(false);
    RunSeconds(0.5);
    EXPECT_TRUE(Long().IsPlaying());
    // StopLong has to work whatever the sound switch says. If it checked the switch as PlayLong
    // does, a loop begun earlier could no longer be ended.
    SoundMgr::StopLong();
    EXPECT_FALSE(Long().IsPlaying());
    EXPECT_EQ(Long().Clip(), nullptr);
    EXPECT_FALSE(Long().Enabled());
    EXPECT_EQ(Played(AudioEventKind::Stop, "CREATE"), 1u);
}

TEST_F(Sound, AClipIndexWithoutAClipIsLoggedAndPlaysNothing) {
    // The casts make values beyond both ends of the clip list, so the lookup has to check the
    // lower bound as well as the upper.
    SoundMgr::PlayOneShot(static_cast<Clips>(15));
    SoundMgr::PlayLong(static_cast<Clips>(-1));
    EXPECT_TRUE(LoggedError("未找到相关音效: 15"));
    EXPECT_TRUE(LoggedError("未找到相关音效: -1"));
    EXPECT_EQ(SoundMgr::GetClip(static_cast<Clips>(99)), nullptr);
    EXPECT_EQ(Record().Events().size(), 0u);
}

TEST_F(Sound, TheManagerOutlivesASceneLoadAndASecondOneStandsDown) {
    world->RegisterScene("Other", [](eng::World& w) { w.CreateObject("Other"); });
    SoundMgr::PlayBgm(Clips::BGM);
    ASSERT_TRUE(world->LoadSceneNow("Other"));
    EXPECT_EQ(SoundMgr::Instance, mgr);
    // The new scene has no canvas, which shows that the old objects are gone. The fixture's canvas
    // pointer is stale from here on, so Root() must not be used in the rest of this test.
    EXPECT_EQ(world->Find("Canvas"), nullptr);
    EXPECT_TRUE(Bgm().IsPlaying());

    AddSound();  // the rebuilt scene makes another
    Step();
    EXPECT_EQ(SoundMgr::Instance, mgr);
    // The first manager is already playing this clip and ignores the request. Had the second one
    // taken over, a second Play would be recorded.
    SoundMgr::PlayBgm(Clips::BGM);
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);
}

// The real bank: slow to make under the sanitizers, so only here and only once.
TEST_F(Sound, TheBanksClipsLineUpWithClips) {
    static const auto bank = std::make_shared<const eng::SoundBank>();
    world->Destroy(&mgr->GameObject());
    Step();
    ASSERT_EQ(SoundMgr::Instance, nullptr);
    AddSound(bank->Clips());
    for (size_t i = 0; i < eng::SoundBank::kNames.size(); ++i) {
        const eng::AudioClipPtr clip = SoundMgr::GetClip(static_cast<Clips>(i));
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_EQ(clip->Name(), eng::SoundBank::kNames[i]);
    }
    // The loop casts plain indices, so it would pass even if the enumerators were reordered. These
    // two lines tie named enumerators to their clips.
    EXPECT_EQ(SoundMgr::GetClip(Clips::LVUP)->Name(), "LVUP");
    EXPECT_EQ(SoundMgr::GetClip(Clips::GANG)->Name(), "GANG");
}

// The settings toggles.
class Toggles : public Sound {
protected:
    ControlTool* Make(CONTROL_TYPE type) {
        ControlTool* t = HudWidgets::BuildControlToggle(*world, Root(), widgettest::Art(), type);
        // Init takes the toggle's state from the stored switch, so a test that wants it to start
        // off must change DataMgr before calling Make.
        t->Init();
        return t;
    }
    static void Click(ControlTool* t) { t->GetComponent<eng::Button>()->Click(); }
    static const eng::SpritePtr& Shown(ControlTool* t) { return t->img_Target->GetSprite(); }
};

TEST_F(Toggles, SoundOffIsSilentAndSoundOnClicks) {
    ControlTool* sound = Make(CONTROL_TYPE::SOUND);
    EXPECT_TRUE(sound->isOn);
    EXPECT_EQ(Shown(sound), sound->img_Icons[1]);
    Click(sound);
    EXPECT_FALSE(DataMgr::Sound());
    EXPECT_EQ(Shown(sound), sound->img_Icons[0]);
    // The switch is stored before the click is played, so turning sound off silences its own click
    // while turning it on is heard.
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), 0u);
    Click(sound);
    EXPECT_TRUE(DataMgr::Sound());
    EXPECT_EQ(Shown(sound), sound->img_Icons[1]);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), 1u);
}

TEST_F(Toggles, EachStoresItsOwnSwitchAndStartsFromIt) {
    DataMgr::SetVibration(false);
    ControlTool* music = Make(CONTROL_TYPE::MUSIC);
    ControlTool* vibration = Make(CONTROL_TYPE::VIBRATION);
    EXPECT_TRUE(music->isOn);
    EXPECT_FALSE(vibration->isOn);
    EXPECT_EQ(Shown(vibration), vibration->img_Icons[0]);
    Click(music);
    EXPECT_FALSE(DataMgr::Music());
    EXPECT_TRUE(DataMgr::Sound());
    EXPECT_FALSE(DataMgr::Vibration());
    Click(vibration);
    EXPECT_TRUE(DataMgr::Vibration());
    EXPECT_FALSE(DataMgr::Music());
    // Both clicks are heard because effects depend on the sound switch, not on music or vibration.
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), 2u);
}

// Sounds still being made when the scene is built: effects asked for meanwhile are skipped, the music
// asked for starts once they arrive, and from then on the manager plays as usual.
class LateSound : public widgettest::WidgetFixture {};

TEST_F(LateSound, MusicAskedForBeforeTheSoundsArriveStartsWhenTheyDo) {
    std::promise<std::vector<eng::AudioClipPtr>> making;
    // Built with no clips and a future in their place; the test keeps the promise and so decides
    // when the clips arrive.
    SoundMgr* mgr = SoundRig::Build(*world, {}, making.get_future().share());
    SoundMgr::PlayBgm(Clips::BGM);
    SoundMgr::PlayOneShot(Clips::TILE);
    Step(3);
    EXPECT_EQ(mgr->audio_Bgm->Clip(), nullptr);
    EXPECT_EQ(Record().Events().size(), 0u);
    // The manager picks the clips up during the next frame and then starts the music it was asked
    // for.
    making.set_value(StandInClips());
    Step();
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);
    EXPECT_TRUE(mgr->audio_Bgm->IsPlaying());
    SoundMgr::PlayOneShot(Clips::TILE);
    // One and not two: the shot requested before the clips arrived was dropped, not queued.
    EXPECT_EQ(Played(AudioEventKind::OneShot, "TILE"), 1u);
}

}  // namespace
