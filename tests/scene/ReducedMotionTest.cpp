#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animation.h"
#include "game/flow/AccessMgr.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CountdownItem.h"
#include "game/ui/ParticleItem.h"
#include "game/ui/ShakeTipItem.h"
#include "scene/GameSceneFixture.h"

namespace {

// The same moments with reduced motion off (false) and on (true).
class Motion : public GameSceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayOnEmptyTable());
        AccessMgr::Instance->Set(ACCESS_OPTION::REDUCED_MOTION, Reduced() ? 1 : 0);
    }
    static bool Reduced() { return GetParam(); }

    // The largest uniform scale the object reaches over `seconds`, and whether it came to rest at 1
    // by `settled` seconds.
    struct Path {
        float largest = 0;
        float at = 0;  // the scale at `settled`
    };
    Path Follow(const eng::Transform& t, double seconds, double settled) {
        Path p;
        for (double s = 0; s < seconds; s += 1.0 / 60) {
            Step();
            p.largest = std::max(p.largest, t.LocalScale().x);
            if (s < settled) p.at = t.LocalScale().x;
        }
        return p;
    }
};

TEST_P(Motion, TheIdleHintShakesOnlyWithFullMotion) {
    Game().Game_ShakeTip(true);
    bool shaking = false;
    for (const ShakeTipItem* tip : Game().shakeTips)
        if (tip && tip->animation && tip->animation->IsPlaying(tip->showAni)) shaking = true;
    EXPECT_EQ(shaking, !Reduced());
}

// The level's clock pulses only with full motion, also after a level starts it again.
TEST_P(Motion, TheClockPulsesOnlyWithFullMotion) {
    ASSERT_NE(Game().countdown, nullptr);
    Game().countdown->Init(60);
    Step(2);
    EXPECT_EQ(Game().countdown->ani_Timer->IsPlaying(), !Reduced());
}

// A dialog opens at once and without the overshoot, and still opens.
TEST_P(Motion, DialogsOpenShorterWithoutOvershoot) {
    PopupMgr::Show(GAME_POPUP::SETTING, false);
    const PopupView* v = PopupMgr::Instance->Find(GAME_POPUP::SETTING);
    ASSERT_NE(v, nullptr);
    const Path p = Follow(*v->content, 0.5, 0.2);
    if (Reduced()) {
        EXPECT_LE(p.largest, 1.0f + 1e-4f);
        EXPECT_FLOAT_EQ(p.at, 1.0f);
    } else {
        EXPECT_GT(p.largest, 1.02f);  // the back-out curve overshoots
    }
    EXPECT_FLOAT_EQ(v->content->LocalScale().x, 1.0f);
}

// The meld banner still says what happened; with reduced motion it fades where it stands.
TEST_P(Motion, TheMeldBannerShowsEitherWay) {
    CanvasMgr::Instance->Show_MatchFX(MATCH_TYPE::PENG, true);
    eng::SceneObject* banner = CanvasMgr::Instance->text_Fxs[static_cast<size_t>(MATCH_TYPE::PENG)];
    ASSERT_NE(banner, nullptr);
    const Path p = Follow(banner->GetTransform(), 0.5, 0.5);
    EXPECT_TRUE(banner->ActiveSelf());
    if (Reduced()) {
        EXPECT_FLOAT_EQ(p.largest, 1.0f);
    } else {
        EXPECT_GT(p.largest, 1.05f);
    }
    RunSeconds(0.7);
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_P(Motion, TheLevelUpBurstOnlyWithFullMotionItsSoundEitherWay) {
    ParticleItem* burst = nullptr;
    for (eng::SceneObject* root : world->Roots())
        if (!burst) burst = root->GetComponentInChildren<ParticleItem>(true);
    ASSERT_NE(burst, nullptr);
    PopupMgr::Show(GAME_POPUP::LVUP, false);  // the burst plays on the level-up notice
    burst->GameObject().SetActive(true);
    ASSERT_TRUE(burst->GameObject().ActiveInHierarchy());
    for (const eng::SceneObject* piece : burst->fxs) EXPECT_EQ(piece->ActiveSelf(), !Reduced());
    RunSeconds(1);  // one 0.01 s step a frame: the sound comes on the 51st
    EXPECT_EQ(Played(eng::AudioEventKind::OneShot, "LVUP"), 1u);
}

// The menu's idle loops (the gift's sway, the sign-in mark's breath, a ready box's rays) hold still
// while the option is on and move again when it goes off, without leaving the menu.
class IdleLoops : public GameSceneFixture {
protected:
    std::vector<const eng::Animation*> Loops() {
        std::vector<const eng::Animation*> out;
        for (eng::SceneObject* root : world->Roots())
            for (const CalmClipItem* c : root->GetComponentsInChildren<CalmClipItem>())
                if (c->calm.empty())
                    if (const auto* a = c->GetComponent<eng::Animation>()) out.push_back(a);
        return out;
    }
    size_t Moving() {
        size_t n = 0;
        for (const eng::Animation* a : Loops()) n += a->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(IdleLoops, HoldStillWhileMotionIsReduced) {
    ASSERT_TRUE(ReachMenu());
    Step();
    ASSERT_FALSE(Loops().empty());
    EXPECT_EQ(Moving(), Loops().size());
    AccessMgr::Instance->Set(ACCESS_OPTION::REDUCED_MOTION, 1);
    Step();
    EXPECT_EQ(Moving(), 0u);
    AccessMgr::Instance->Set(ACCESS_OPTION::REDUCED_MOTION, 0);
    Step();
    EXPECT_EQ(Moving(), Loops().size());
}

INSTANTIATE_TEST_SUITE_P(ReducedMotion, Motion, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Reduced") : std::string("Full");
                         });

}  // namespace
