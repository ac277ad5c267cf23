/*
 * Plays an effect by activating its object and counts frames until its sound and the hiding of its
 * pieces. Activation shows the pieces and starts a first countdown that ends in the sound, then a
 * second that ends with the pieces hidden. Activating the object again runs the whole sequence
 * anew, while deactivating it halts the countdown.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/ParticleItem.h"

namespace {

class LevelUpEffect : public widgettest::WidgetFixture, public ::testing::WithParamInterface<float> {
protected:
    LevelUpEffect() {
        AddSound();
        item = HudWidgets::BuildLevelUpEffect(*world, Root(), widgettest::Art());
        Step();
    }
    // Not the opposite of PiecesHidden: if only some pieces are active, both return false.
    bool PiecesShown() const {
        for (const eng::SceneObject* fx : item->fxs)
            if (!fx->ActiveSelf()) return false;
        return true;
    }
    bool PiecesHidden() const {
        for (const eng::SceneObject* fx : item->fxs)
            if (fx->ActiveSelf()) return false;
        return true;
    }
    size_t LvUps() { return Played(eng::AudioEventKind::OneShot, "LVUP"); }

    ParticleItem* item = nullptr;
};

// The countdowns are single-precision: 0.5 passes zero after 51 steps and 1.5 after 151 more, one
// step a frame at 60 frames a second, whatever the time scale.
TEST_P(LevelUpEffect, SoundsAfterTheFiftyFirstStepAndHidesAfter151More) {
    // A scale of 0 freezes scaled time, so the effect passes that run only if its countdowns
    // ignore the scale.
    world->GetTime().SetTimeScale(GetParam());
    ASSERT_FALSE(item->GameObject().ActiveSelf());
    item->GameObject().SetActive(true);
    EXPECT_TRUE(PiecesShown());
    Step(50);
    EXPECT_EQ(LvUps(), 0u);
    Step();
    EXPECT_EQ(LvUps(), 1u);
    // These 150 frames bring the total to 201, one short of the 51 + 151 = 202 at which the pieces
    // go.
    Step(150);
    EXPECT_TRUE(PiecesShown());
    Step();
    EXPECT_TRUE(PiecesHidden());
    EXPECT_EQ(LvUps(), 1u);

    item->GameObject().SetActive(false);  // and once more
    item->GameObject().SetActive(true);
    EXPECT_TRUE(PiecesShown());
    Step(51);
    EXPECT_EQ(LvUps(), 2u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LevelUpEffect, ::testing::Values(1.0f, 0.0f));

TEST_F(LevelUpEffect, SwitchedOffEarlyItStopsWithThePiecesAsTheyAre) {
    item->GameObject().SetActive(true);
    // 20 steps are well short of the 51 needed for the sound, so the first countdown is still
    // running when the object is switched off.
    Step(20);
    item->GameObject().SetActive(false);
    Step(300);
    EXPECT_EQ(LvUps(), 0u);
    EXPECT_TRUE(PiecesShown());
}

}  // namespace
