/*
 * Follows TransitionItem through a run: the curtain closes, the change callback runs behind it,
 * the opening event fires, and the completion callback comes once it is open and input passes
 * again. The fixture supplies clips of known length, so each moment can be checked against the
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/TransitionItem.h"
#include "support/SceneFixture.h"

namespace {

class Curtain : public SceneFixture {
protected:
    Curtain() {
        eng::World::BuildScope scope(*world);
        eng::SceneObject& obj = world->CreateObjectWith<eng::RectTransform>("Curtain");
        obj.AddComponent<eng::Image>();
        auto* animator = obj.AddComponent<eng::Animator>();
        // The trigger Show plays the clip that closes the curtain, and Hide the one that opens it.
        animator->MapTrigger("Show", eng::MakeClip("Close", 0.75f));
        animator->MapTrigger("Hide", eng::MakeClip("Open", 0.6f));
        curtain = obj.AddComponent<TransitionItem>();
    }
    double Now() const { return world->GetTime().RealTime(); }
    std::string Clip() const {
        return curtain->animator->CurrentClip() ? curtain->animator->CurrentClip()->Name() : "";
    }

    TransitionItem* curtain = nullptr;
};

TEST_F(Curtain, TakesItsPartsFromItsOwnObjectAndLetsInputThroughWhenIdle) {
    ASSERT_NE(curtain->animator, nullptr);
    ASSERT_NE(curtain->mask, nullptr);
    EXPECT_FALSE(curtain->mask->Enabled());
}

TEST_F(Curtain, ChangesBehindTheClosedCurtainAndCompletesWhenItIsOpen) {
    Step();
    const double start = Now();
    double changed = -1, opening = -1, completed = -1;
    curtain->opening.AddListener([&] { opening = Now(); });
    curtain->Show([&] { changed = Now(); }, [&] { completed = Now(); });
    EXPECT_TRUE(curtain->mask->Enabled());
    EXPECT_EQ(Clip(), "Close");
    EXPECT_TRUE(curtain->Running());
    RunSeconds(2);
    const double frame = 1.0 / 60;
    // The closing clip ends at 0.75 s, the curtain starts to open 0.15 s later at 0.9 s, and the
    // 0.6 s opening clip ends at 1.5 s. The tolerance widens by one frame per stage, since each
    // stage may end a little late.
    EXPECT_NEAR(changed - start, 0.75, frame * 1.5);
    EXPECT_NEAR(opening - start, 0.9, frame * 2.5);
    EXPECT_NEAR(completed - start, 1.5, frame * 3.5);
    EXPECT_EQ(Clip(), "Open");
    EXPECT_FALSE(curtain->mask->Enabled());
    EXPECT_FALSE(curtain->Running());
}

TEST_F(Curtain, StandsStillWhileTheGameIsFrozen) {
    Step();
    bool changed = false;
    world->GetTime().SetTimeScale(0);
    curtain->Show([&] { changed = true; }, nullptr);
    RunSeconds(2);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(curtain->mask->Enabled());
    world->GetTime().SetTimeScale(1);
    RunSeconds(0.8);
    EXPECT_TRUE(changed);
}

}  // namespace
