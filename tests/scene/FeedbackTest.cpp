#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/HapticsService.h"
#include "engine/input/RecordingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/ControlTool.h"
#include "game/flow/SoundMgr.h"
#include "game/platform/PoolMgr.h"
#include "game/ui/BatterItem.h"
#include "scene/GameSceneFixture.h"

namespace {

using eng::AudioEventKind;

// A phone's vibrator, as far as the game can tell.
class PhoneHaptics : public eng::RecordingHaptics {
public:
    bool Available() const override { return true; }
};

class Feedback : public GameSceneFixture {
protected:
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    ControlTool& Toggle(CONTROL_TYPE t) { return *Game().controls[static_cast<size_t>(t)]; }
    void Flip(CONTROL_TYPE t) { Toggle(t).GetComponent<eng::Button>()->Click(); }
    eng::AudioSource& Bgm() { return *SoundMgr::Instance->audio_Bgm; }
    eng::AudioSource& Long() { return *SoundMgr::Instance->audio_Long; }
    int ActiveBanner() {
        int shown = -1;
        for (size_t i = 0; i < Canvas().text_Fxs.size(); ++i)
            if (Canvas().text_Fxs[i]->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two banners at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

// Each meld scores what the combo has reached (1 to 5) while melds come within 6 s of each other,
// shows its banner with its sound, and the freeze of prop 4 keeps the combo from lapsing.
TEST_F(Feedback, RealMeldsClimbTheComboWithBannersAndSounds) {
    StartLevel(3);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    BatterItem& batter = *Game().batter;
    MeldFinder finder(*this);
    const char* sounds[4] = {"CHI", "PENG", "GANG", "PENG"};
    const auto meld = [&](int expectScore, const std::string& line) {
        std::vector<TileItem*> next = finder.Next();
        ASSERT_FALSE(next.empty());
        const size_t taps = Played(AudioEventKind::OneShot, "TILE");
        for (TileItem* t : next) {
            TapTile(*t);
            RunSeconds(0.3);
        }
        EXPECT_EQ(Played(AudioEventKind::OneShot, "TILE"), taps + next.size());
        EXPECT_EQ(DataMgr::Game_Scores(), expectScore);
        EXPECT_EQ(batter.text_Scores->GetText(), std::to_string(expectScore));
        EXPECT_EQ(batter.text_AddEff->GetText(), line);
        const int banner = ActiveBanner();
        ASSERT_GE(banner, 0);
        EXPECT_NE(banner, static_cast<int>(MATCH_TYPE::KEZI));  // triples show the PENG banner
        EXPECT_GE(Played(AudioEventKind::OneShot, sounds[banner]), 1u);
        RunSeconds(0.4);
    };
    meld(1, "+1");
    meld(3, "连击+2");
    meld(6, "连击+3");
    RunSeconds(7);                  // the combo lapses
    EXPECT_EQ(ActiveBanner(), -1);  // each banner goes by itself
    meld(7, "+1");
    Game().Game_Prop(4, true);
    RunSeconds(8);  // frozen: no lapse
    meld(9, "连击+2");
    EXPECT_EQ(batter.batter_Count, 3);

    // The matching prop's melds both count; only the last one shows its banner.
    for (eng::SceneObject* fx : Canvas().text_Fxs) fx->SetActive(false);
    Game().Game_Prop(1, true);
    EXPECT_EQ(DataMgr::Game_Scores(), 9 + 3 + 4);
    EXPECT_GE(ActiveBanner(), 0);
    // A triple in the bar shows the PENG banner and sound.
    RunSeconds(1);
    ASSERT_TRUE(Bar().tiles.empty());
    const size_t peng = Played(AudioEventKind::OneShot, "PENG");
    for (int i = 0; i < 3; ++i) {
        TileItem& t =
            *PoolMgr::Instance()
                 .Get(*Tiles().Get_TileTemplate(TILE_TYPE::BAM_1), {0, 0.4f, 0}, eng::Quat(1, 0, 0, 0))
                 .GetComponent<TileItem>();
        t.Init(TILE_TYPE::BAM_1, eng::Vec3(0));
        Tiles().tiles_All.push_back(&t);
        t.Suspending();
    }
    RunSeconds(0.3);
    EXPECT_EQ(ActiveBanner(), static_cast<int>(MATCH_TYPE::PENG));
    EXPECT_EQ(Played(AudioEventKind::OneShot, "PENG"), peng + 1);
}

TEST_F(Feedback, TheSwitchesSilenceEffectsPauseTheMusicAndStopTheVibration) {
    Step();
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);  // the music starts with the game
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_TRUE(Bgm().Loop());
    ASSERT_TRUE(ReachMenu());
    EXPECT_GE(Played(AudioEventKind::OneShot, "TRANSITION"), 1u);  // the curtain opened on the menu
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(Toggle(static_cast<CONTROL_TYPE>(t)).isOn);

    // Sound off: the toggle itself is silent, and so is every later click and effect.
    const size_t clicks = Played(AudioEventKind::OneShot, "CLICK");
    Canvas().Button_Click("Setting");
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), clicks + 1);
    Flip(CONTROL_TYPE::SOUND);
    EXPECT_FALSE(DataMgr::Sound());
    EXPECT_EQ(Toggle(CONTROL_TYPE::SOUND).img_Target->GetSprite(), Toggle(CONTROL_TYPE::SOUND).img_Icons[0]);
    Canvas().Button_Click("Mission");
    Canvas().Show_Selected(true);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), clicks + 1);
    EXPECT_EQ(Played(AudioEventKind::OneShot, "POPUP"), 0u);
    PopupMgr::Hide(GAME_POPUP::NONE);
    RunSeconds(0.4);
    Canvas().Button_Click("Setting");
    RunSeconds(0.4);
    Flip(CONTROL_TYPE::SOUND);  // back on: this one clicks
    EXPECT_EQ(Played(AudioEventKind::OneShot, "CLICK"), clicks + 2);

    // Music off pauses at once; on resumes where it was.
    RunSeconds(0.5);
    Flip(CONTROL_TYPE::MUSIC);
    EXPECT_FALSE(DataMgr::Music());
    EXPECT_FALSE(Bgm().IsPlaying());
    const float at = Bgm().Time();
    RunSeconds(1);
    Flip(CONTROL_TYPE::MUSIC);
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_NEAR(Bgm().Time(), at, 0.02f);
    EXPECT_EQ(Played(AudioEventKind::UnPause, "BGM"), 1u);
    EXPECT_EQ(Played(AudioEventKind::Play, "BGM"), 1u);

    // The pour loops its sound until the tiles are down.
    StartLevel(3);
    ASSERT_TRUE(RunUntil([this] { return Tiles().Creating(); }, 2));
    EXPECT_TRUE(Long().IsPlaying());
    EXPECT_EQ(Long().Clip()->Name(), "CREATE");
    ASSERT_TRUE(RunUntil([this] { return !Tiles().Creating(); }, 5));
    EXPECT_FALSE(Long().IsPlaying());
    EXPECT_FALSE(Long().Enabled());
    ASSERT_TRUE(CloseRules());
    Canvas().Button_Click("Setting");  // the switches live in the settings
    RunSeconds(0.4);

    // A phone vibrates on a highlighted tile while its switch is on; the desktop never does.
    auto phone = std::make_unique<PhoneHaptics>();
    PhoneHaptics& buzz = *phone;
    world->GetService<eng::HapticsService>().SetDevice(std::move(phone));
    Canvas().Button_Click("SettingClose");
    RunSeconds(0.4);
    Settled();
    TileItem* tile = Reachable();
    ASSERT_NE(tile, nullptr);
    GetInput().FeedPointerDown(ScreenOf(*tile));
    Step();
    EXPECT_EQ(buzz.Calls(),
              (std::vector<eng::HapticCall>{eng::HapticCall::SelectionPulse, eng::HapticCall::Vibrate}));
    GetInput().FeedPointerUp(ScreenOf(*tile));
    Step();
    buzz.Clear();
    Canvas().Button_Click("Setting");
    RunSeconds(0.4);
    Flip(CONTROL_TYPE::VIBRATION);
    EXPECT_FALSE(DataMgr::Vibration());
    GameMgr::Game_Vibration(true);
    EXPECT_TRUE(buzz.Calls().empty());
    Flip(CONTROL_TYPE::VIBRATION);
    auto desk = std::make_unique<eng::RecordingHaptics>();  // not a phone: Available() is false
    eng::RecordingHaptics& desktop = *desk;
    world->GetService<eng::HapticsService>().SetDevice(std::move(desk));
    GameMgr::Game_Vibration(false);
    EXPECT_TRUE(desktop.Calls().empty());
}

}  // namespace
