/*
 * Drives a ScrollRect with simulated pointer and wheel input and reads the result as the content's
 * top edge in world units or as the normalized position, where 1 is the top and 0 the bottom. The
 * fixture's view spans 760 to 1160 in y and its content is 1000 high, so 600 units can be
 * scrolled. Inertia is off unless a test turns it on, which keeps drag distances exact.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using eng::ScrollRect;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

// A 400 x 400 vertical list over the screen centre whose 1000-high content starts at the top.
class ScrollTest : public testing::Test {
protected:
    void SetUp() override {
        auto& view = ui.Box("scroll", {400, 400});
        view.Owner().AddComponent<eng::Image>();  // catches drags anywhere in the view
        scroll = view.Owner().AddComponent<ScrollRect>();
        content = &ui.MakeRect("content", &view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, 0});
        scroll->SetContent(content);
        scroll->inertia = false;
        ui.loop.Step(1);
    }
    // Leaves the pointer pressed, so the caller must release it. The first 20 units only get past
    // the threshold; the full distance from `from` to `to` is travelled after that, so a drag of
    // 200 moves the content by 200 while the pointer ends 20 beyond `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        ui.Press(from);
        const Vec2 start = from + Vec2(0, to.y > from.y ? 20.0f : -20.0f);  // past the drag threshold
        ui.MoveTo(start);
        for (int i = 1; i <= steps; ++i) ui.MoveTo(start + (to - from) * (static_cast<float>(i) / steps));
    }
    float ContentTop() {
        eng::Vec3 c[4];
        content->GetWorldCorners(c);
        // Corner 1 is the top left.
        return c[1].y;
    }

    UiWorld ui;
    ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    const Vec2 centre{540, 960};
};

}  // namespace

TEST_F(ScrollTest, ViewportClipsAndStartsAtTheTop) {
    EXPECT_NE(scroll->GameObject().GetComponent<eng::RectMask2D>(), nullptr);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(ContentTop(), 1160, 1e-3f);
}

TEST_F(ScrollTest, DragMovesTheContentWithThePointerAndClampsAtTheEnds) {
    scroll->movementType = ScrollRect::Movement::Clamped;
    Drag(centre, centre + Vec2(37, 200));
    EXPECT_NEAR(ContentTop(), 1160 + 200, 1e-2f);  // horizontal motion ignored by a vertical list
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
    // Far more than the 600 units available, so the content has to stop at its end.
    ui.MoveTo(centre + Vec2(0, 1500));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    ui.Release(centre + Vec2(0, 1500));
    ui.loop.RunSeconds(0.5);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);

    Drag(centre, centre + Vec2(0, -2000));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollTest, WheelScrollsBySensitivityAndClamps) {
    scroll->movementType = ScrollRect::Movement::Clamped;
    ui.Input().FeedPointerMove(centre);
    ui.Input().FeedWheel(1);  // away from the user at the top: nothing above to show
    ui.loop.Step(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5f);
    ui.Input().FeedWheel(-1);
    ui.loop.Step(1);
    EXPECT_NEAR(ContentTop(), 1160 + scroll->scrollSensitivity, 1e-3f);
    // Together with the first notch this makes 31 over a range of 600, so reaching the end takes a
    // sensitivity of about 19.4 or more.
    for (int i = 0; i < 30; ++i) {
        ui.Input().FeedWheel(-1);
        ui.loop.Step(1);
    }
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
    // Away from the list, the wheel does nothing.
    ui.Input().FeedPointerMove({50, 50});
    // Turned towards the top on purpose: the list rests at its end, where this direction would
    // show a movement.
    ui.Input().FeedWheel(3);
    ui.loop.Step(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
}

// Relies on the movement type the component starts with. Pulling 300 down from the top, where
// nothing more can be shown, must move the content by less than the pointer, and letting go must
// bring it back.
TEST_F(ScrollTest, ElasticPullGivesWayLessAndSpringsBack) {
    Drag(centre, centre + Vec2(0, -300));
    const float pulled = 1160 - ContentTop();
    EXPECT_GT(pulled, 30);
    EXPECT_LT(pulled, 200);
    ui.Release(centre + Vec2(0, -300));
    ui.loop.RunSeconds(1.0);
    EXPECT_NEAR(ContentTop(), 1160, 0.5f);
}

TEST_F(ScrollTest, InertiaCarriesAFlingOnAndStops) {
    scroll->inertia = true;
    scroll->movementType = ScrollRect::Movement::Clamped;
    ui.Press(centre);
    for (int i = 1; i <= 6; ++i) ui.MoveTo(centre + Vec2(0, 20.0f * static_cast<float>(i)));
    ui.Release(centre + Vec2(0, 140));
    const float atRelease = ContentTop();
    ui.loop.Step(5);
    EXPECT_GT(ContentTop(), atRelease + 5);
    ui.loop.RunSeconds(5);
    // Compared exactly: the speed has to be cut to zero, not just become very small.
    EXPECT_EQ(scroll->Velocity(), Vec2(0));
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, NormalizedPositionCanBeSet) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 600 scrollable units.
    EXPECT_NEAR(ContentTop(), 1160 + 300, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
}

// At 150 high the content is shorter than the view, so there is nothing to scroll. Its pivot is at
// the top, and that is the side it returns to after the pull.
TEST_F(ScrollTest, ShortContentRestsAtItsPivotSide) {
    content->SetSizeDelta({0, 150});
    Drag(centre, centre + Vec2(0, 120));
    ui.Release(centre + Vec2(0, 120));
    ui.loop.RunSeconds(1.0);
    EXPECT_NEAR(ContentTop(), 1160, 0.5f);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsInsteadOfClicking) {
    auto& item = ui.MakeRect("item", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 100}, {0, -50});
    item.Owner().AddComponent<eng::Image>();
    auto* button = item.Owner().AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The item reaches from 1110 down to 1010, so this is its middle.
    const Vec2 onItem{540, 1160 - 100};
    ui.Tap(onItem);
    EXPECT_EQ(clicks, 1);
    Drag(onItem, onItem + Vec2(0, 150));
    // Once the drag starts, the button gives up its press, and the release below therefore adds no
    // click.
    EXPECT_FALSE(button->IsPressed());
    ui.Release(onItem + Vec2(0, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ContentTop(), 1160 + 100);
}
