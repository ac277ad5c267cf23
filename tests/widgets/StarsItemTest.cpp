/*
 * Checks a pool of ten stars that fly from the widget to a target and add to the score. Show_Stars
 * takes free stars into usedItems, sends each out to its place on a ring and on to the target, and
 * counts a point when it arrives. A request larger than the number of free stars adds its points
 * at once without any flight. The tests run the clock to moments between the stages and compare
 * the visible stars, their positions and the score in DataMgr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "WidgetFixture.h"
#include "game/scene/HudWidgets.h"
#include "game/ui/StarsItem.h"

namespace {

// The flight: 0.3 s before launch, 0.4 s out to the ring, 0.2 s still, 0.5 s to the target.
constexpr double kFlight = 0.3 + 0.4 + 0.2 + 0.5;

class Stars : public widgettest::WidgetFixture {
protected:
    Stars() {
        eng::SceneObject& t = world->CreateObjectWith<eng::RectTransform>("Target", &Root());
        t.TransformAs<eng::RectTransform>()->SetAnchoredPosition({300, 700});
        target = &t.GetTransform();
        item = HudWidgets::BuildStars(*world, Root(), widgettest::Art(), 10, target);
        // The ring positions and the hidden state are set up as the widget starts, so a frame has
        // to run before a test looks at them.
        Step();
    }
    int Shown() const {
        int n = 0;
        for (const eng::SceneObject* s : item->stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }

    eng::Transform* target = nullptr;
    StarsItem* item = nullptr;
};

TEST_F(Stars, StartHidesThemAndLaysOutTheRing) {
    ASSERT_EQ(item->positions.size(), 10u);
    EXPECT_EQ(Shown(), 0);
    for (size_t i = 0; i < 10; ++i) {
        // Ten places evenly spaced on a circle of radius 120: star 0 is at (120, 0) and star 5
        // opposite, at (-120, 0).
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / 10;
        EXPECT_NEAR(item->positions[i].x, 120 * std::cos(a), 1e-3) << i;
        EXPECT_NEAR(item->positions[i].y, 120 * std::sin(a), 1e-3) << i;
        EXPECT_EQ(item->positions[i].z, 0);
    }
}

TEST_F(Stars, EachStarFliesOutToTheTargetAndAddsOnePoint) {
    item->Show_Stars(3);
    ASSERT_EQ(item->usedItems.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that no star was picked twice.
    EXPECT_EQ(std::set<eng::SceneObject*>(item->usedItems.begin(), item->usedItems.end()).size(), 3u);
    EXPECT_EQ(Shown(), 0);  // they wait 0.3 s first
    RunSeconds(0.35);
    EXPECT_EQ(Shown(), 3);
    // 0.35 + 0.45 = 0.8 s, inside the still stage between 0.7 and 0.9 s, where positions can be
    // compared exactly.
    RunSeconds(0.45);  // out on the ring
    for (eng::SceneObject* s : item->usedItems) {
        // A star's place on the ring goes by its index in stars, not by its order in usedItems.
        const size_t i = std::find(item->stars.begin(), item->stars.end(), s) - item->stars.begin();
        EXPECT_NEAR(glm::length(s->GetTransform().LocalPosition() - item->positions[i]), 0, 1e-3);
    }
    EXPECT_EQ(DataMgr::Game_Scores(), 0);

    // 0.8 s have passed, so this runs to 1.5 s, 0.1 s after the landing.
    RunSeconds(kFlight - 0.8 + 0.1);
    EXPECT_EQ(DataMgr::Game_Scores(), 3);
    EXPECT_TRUE(item->usedItems.empty());
    EXPECT_EQ(Shown(), 0);
    // Landed stars are put back at the origin, ready for the next request.
    for (const eng::SceneObject* s : item->stars) EXPECT_EQ(s->GetTransform().LocalPosition(), eng::Vec3(0));
}

TEST_F(Stars, ARequestBeyondWhatIsFreeScoresAtOnce) {
    item->Show_Stars(8);
    // The request is not split: although two stars are free, all three points are added at once
    // and none of these stars fly.
    item->Show_Stars(3);  // 8 in flight + 3 > 10
    EXPECT_TRUE(LoggedInfo("使用的星星数量超出限制"));
    EXPECT_EQ(DataMgr::Game_Scores(), 3);
    EXPECT_EQ(item->usedItems.size(), 8u);
    item->Show_Stars(2);  // exactly fills it
    EXPECT_EQ(item->usedItems.size(), 10u);
    RunSeconds(kFlight + 0.1);
    // 3 points added at once, then 8 + 2 from the stars that landed.
    EXPECT_EQ(DataMgr::Game_Scores(), 13);
    EXPECT_TRUE(item->usedItems.empty());
}

TEST_F(Stars, ANegativeCountIsRefused) {
    item->Show_Stars(-2);
    EXPECT_TRUE(LoggedError("星星数量无效: -2"));
    EXPECT_TRUE(item->usedItems.empty());
    EXPECT_EQ(DataMgr::Game_Scores(), 0);
}

}  // namespace
