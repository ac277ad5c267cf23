/*
 * Checks which graphic a screen point hits and how presses and releases become button clicks. The
 * HitTest cases mostly call Raycast directly, while the button cases drive the pointer through the
 * fixture's Press, MoveTo, Release and Tap. Screen turns a position measured from the canvas
 * centre into pixels, so the same layout numbers serve for placing boxes and for aiming at them.
 * Helper components stand in for a tutorial mask and for scene code that reads taps itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"
#include "ui/UiFixture.h"

using eng::Button;
using eng::Graphic;
using eng::Image;
using uitest::UiWorld;
using uitest::Vec2;

namespace {

// Lets the pointer through inside a target rectangle, as a tutorial mask does.
class CutOut : public eng::Component, public eng::RaycastFilter {
public:
    // Not owned. Null means no hole, so the graphic catches the pointer everywhere.
    eng::RectTransform* target = nullptr;
    bool IsRaycastLocationValid(const Vec2& screen, const eng::Camera* camera) const override {
        // True keeps the hit on this graphic; false lets the search go on to what lies beneath.
        return !target || !eng::RectUtility::RectangleContainsScreenPoint(*target, screen, camera);
    }
};

// What the 3D tap code sees in Update.
class TapProbe : public eng::Component {
public:
    // Pointer presses seen, and how many of those were over the UI.
    int downs = 0, overUi = 0;
    void Update() override {
        // Counts on the frame the pointer goes down, so a tap adds one however long it is held.
        if (!GetWorld().GetService<eng::Input>().PointerDown()) return;
        ++downs;
        if (eng::Canvas::IsPointerOverUI()) ++overUi;
    }
};

struct Clicks {
    int count = 0;
    void Watch(Button& b) {
        // The listener keeps this object's address, so the counter must not move or go away while
        // the button can still fire.
        b.onClick.AddListener([this] { ++count; });
    }
};

}  // namespace

TEST(HitTest, TopmostEligibleGraphicWins) {
    UiWorld ui(1080, 1920, true);
    auto& layer = ui.Box("layer", {1080, 1920});
    Image& back = ui.BoxImage("back", {1000, 1000}, {0, 0}, &layer);
    Image& a = ui.BoxImage("a", {300, 300}, {-50, 0}, &layer);
    Image& b = ui.BoxImage("b", {300, 300}, {50, 0}, &layer);
    // Across, a spans -200 to 100 and b -100 to 200, so 0 is in both while -180 is in a and back.
    const Vec2 overlap = ui.Screen({0, 0});
    const Vec2 onlyA = ui.Screen({-180, 0});
    auto& events = ui.Events();

    EXPECT_EQ(events.Raycast(overlap), &b);  // later sibling is on top
    EXPECT_EQ(events.Raycast(onlyA), &a);
    // The full list runs from the topmost graphic down.
    EXPECT_EQ(events.RaycastAll(overlap), (std::vector<Graphic*>{&b, &a, &back}));

    b.raycastTarget = false;
    EXPECT_EQ(events.Raycast(overlap), &a);
    // Put back before the next switch, so that each check depends on one reason for skipping b.
    b.raycastTarget = true;
    b.SetEnabled(false);
    EXPECT_EQ(events.Raycast(overlap), &a);
    b.SetEnabled(true);
    b.SetAlpha(0);  // invisible but still a target
    EXPECT_EQ(events.Raycast(overlap), &b);

    a.GameObject().SetActive(false);
    EXPECT_EQ(events.Raycast(onlyA), &back);

    auto* group = b.GameObject().AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    // With a inactive and b letting rays through, back is the next one down.
    EXPECT_EQ(events.Raycast(overlap), &back);
    // A group on the layer covers its descendants as well, so even back stops catching rays.
    layer.Owner().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(events.Raycast(overlap), nullptr);
    EXPECT_FALSE(events.IsPointerOverUI(overlap));
}

TEST(HitTest, HigherSortOrderCanvasIsOnTop) {
    UiWorld ui;
    Image& low = ui.BoxImage("low", {400, 400});
    // A second canvas made later but sorted below.
    auto& obj = ui.world.CreateObjectWith<eng::RectTransform>("Under");
    auto* under = obj.AddComponent<eng::Canvas>();
    under->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    under->sortingOrder = -1;
    Image& other = ui.BoxImage("other", {400, 400}, {0, 0}, &obj.GetTransform());
    EXPECT_EQ(ui.Events().Raycast({540, 960}), &low);
    // The order is read when the ray is cast: the result flips without a frame in between.
    under->sortingOrder = 5;
    EXPECT_EQ(ui.Events().Raycast({540, 960}), &other);
}

TEST(HitTest, ClippedPartsAreNotHit) {
    UiWorld ui;
    auto& view = ui.Box("view", {200, 200});
    view.Owner().AddComponent<eng::RectMask2D>();
    Image& item = ui.BoxImage("item", {600, 100}, {0, 0}, &view);
    EXPECT_EQ(ui.Events().Raycast({540, 960}), &item);
    // Pixel 790 is within the item's 240 to 840 but beyond the view's 440 to 640.
    EXPECT_EQ(ui.Events().Raycast({540 + 250, 960}), nullptr);  // inside the item, outside the view
    item.maskable = false;
    // A graphic that isn't maskable ignores the mask for hits, just as it does for drawing.
    EXPECT_EQ(ui.Events().Raycast({540 + 250, 960}), &item);
}

TEST(HitTest, FilteredGraphicLetsThePointerThroughItsCutOut) {
    UiWorld ui(1080, 1920, true);
    Image& button = ui.BoxImage("button", {200, 100}, {0, -300});
    Button* b = button.GameObject().AddComponent<Button>();
    Clicks clicks;
    clicks.Watch(*b);
    // A bare rectangle without a graphic, so it can't be hit itself.
    auto& hole = ui.Box("hole", {240, 140}, {0, -300});
    // Added last and as large as the canvas, so it lies over the button. Being fully transparent
    // doesn't stop it from catching the pointer.
    Image& mask = ui.BoxImage("mask", {1080, 1920});
    mask.SetColor({0, 0, 0, 0});
    mask.GameObject().AddComponent<CutOut>()->target = &hole;
    auto* probe = ui.world.CreateObject("taps").AddComponent<TapProbe>();

    const Vec2 onButton = ui.Screen({0, -300});
    // The hole reaches 120 to the side and the button 100, so 110 is in the hole but past the
    // button.
    const Vec2 inHoleBesideButton = ui.Screen({110, -300});
    const Vec2 elsewhere = ui.Screen({0, 300});
    EXPECT_EQ(ui.Events().Raycast(onButton), &button);
    EXPECT_EQ(ui.Events().Raycast(inHoleBesideButton), nullptr);
    EXPECT_EQ(ui.Events().Raycast(elsewhere), &mask);

    ui.Tap(onButton);
    EXPECT_EQ(clicks.count, 1);
    ui.Tap(elsewhere);
    EXPECT_EQ(clicks.count, 1);
    ui.Tap(inHoleBesideButton);
    // One press for each of the three taps. The first was over the button and the second over the
    // mask, which makes the two counted below.
    EXPECT_EQ(probe->downs, 3);
    EXPECT_EQ(probe->overUi, 2);  // the tap through the hole onto nothing reaches the 3D scene

    mask.GameObject().GetComponent<CutOut>()->target = nullptr;  // no cut-out: everything is caught
    ui.Tap(onButton);
    EXPECT_EQ(clicks.count, 1);
}

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        imgA = &ui.BoxImage("A", {200, 100}, {0, 200});
        imgB = &ui.BoxImage("B", {200, 100}, {0, -200});
        a = imgA->GameObject().AddComponent<Button>();
        b = imgB->GameObject().AddComponent<Button>();
        clicksA.Watch(*a);
        clicksB.Watch(*b);
    }
    // Declared ahead of the points below, whose initialisers call it; members are set up in
    // declaration order.
    UiWorld ui{1080, 1920, true};
    Image* imgA = nullptr;
    Image* imgB = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Clicks clicksA, clicksB;
    // onA2 is a second point inside A, for releases away from the spot that was pressed.
    Vec2 onA = ui.Screen({0, 200}), onA2 = ui.Screen({60, 220}), onB = ui.Screen({0, -200}),
         nowhere = ui.Screen({400, 0});
};

TEST_F(ButtonTest, ClickFiresOnReleaseOverThePressedButton) {
    ui.Press(onA);
    // Pressing alone doesn't click; the count moves on release.
    EXPECT_EQ(clicksA.count, 0);
    EXPECT_TRUE(a->IsPressed());
    ui.Release(onA2);
    EXPECT_EQ(clicksA.count, 1);
    EXPECT_FALSE(a->IsPressed());

    ui.Press(onA);
    // Leaving the button while holding doesn't cancel the press. What counts is where the pointer
    // is let go.
    ui.MoveTo(nowhere);
    ui.MoveTo(onA2);  // back over it before letting go
    ui.Release(onA2);
    EXPECT_EQ(clicksA.count, 2);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhere) {
    ui.Press(onA);
    ui.Release(nowhere);
    ui.Press(onA);
    // Neither button clicks: A was pressed but not released on, and B was released on but not
    // pressed.
    ui.Release(onB);
    ui.Press(nowhere);
    ui.Release(onA);
    EXPECT_EQ(clicksA.count, 0);
    EXPECT_EQ(clicksB.count, 0);
}

TEST_F(ButtonTest, NoClickWhenNotInteractable) {
    a->SetInteractable(false);
    ui.Tap(onA);
    EXPECT_EQ(clicksA.count, 0);
    a->SetInteractable(true);
    // A group can block the button too, even though its own flag is on again.
    imgA->GameObject().AddComponent<eng::CanvasGroup>()->interactable = false;
    ui.Tap(onA);
    EXPECT_EQ(clicksA.count, 0);
    EXPECT_FALSE(a->IsInteractable());
    // Made uninteractable while held: the release does nothing.
    ui.Tap(onB);
    // Shows that B does click, so the unchanged count at the end comes from switching it off.
    EXPECT_EQ(clicksB.count, 1);
    ui.Press(onB);
    b->SetInteractable(false);
    ui.Release(onB);
    EXPECT_EQ(clicksB.count, 1);
}

TEST_F(ButtonTest, TransitionsTintAndScaleWhileHeld) {
    a->transition = Button::Transition::ColorTintAndScale;
    ui.loop.Step(1);
    ui.Press(onA);
    // Long enough for the change of tint and scale to finish, so the final values can be compared.
    ui.loop.RunSeconds(0.3);
    EXPECT_NEAR(imgA->Tint().r, a->pressedColor.r, 1e-3f);
    EXPECT_EQ(imgA->GetColor(), eng::Color::White());  // the colour itself is left to tweens
    EXPECT_NEAR(imgA->GetTransform().LocalScale().x, a->pressedScale, 1e-5f);
    ui.Release(onA);
    ui.loop.RunSeconds(0.3);
    EXPECT_NEAR(imgA->Tint().r, 1, 1e-3f);
    EXPECT_NEAR(imgA->GetTransform().LocalScale().x, 1, 1e-5f);
    a->SetInteractable(false);
    ui.loop.RunSeconds(0.3);
    // Being disabled shows in the tint as well, without a pointer on the button.
    EXPECT_NEAR(imgA->Tint().a, a->disabledColor.a, 1e-3f);
}

TEST_F(ButtonTest, HandlerFoundOnAParentOfTheHitGraphic) {
    // The label covers the middle of A and, as its child, lies on top, so it takes the hit. It has
    // no button of its own, and the click goes to its parent's.
    auto& label = ui.Box("label", {100, 50}, {0, 0}, &imgA->GetTransform());
    label.Owner().AddComponent<Image>();
    ui.Tap(onA);
    EXPECT_EQ(clicksA.count, 1);
}
