/*
 * Builds the arcade play view as a tree of interface objects under the given parent and hands it
 * back inactive. Build makes the guide's hand first, then the top band with the level line,
 * countdown and progress bar, then the prop button's row. What it makes is reached by two ways:
 * the level text, count text, bar fill and flag are stored in the canvas's arcade_Info, while the
 * other handles come back in Built. The clock and hand move by clips whose tracks find their
 * targets by child name, an empty name being the object that holds the Animation, so renaming a
 * child means renaming its tracks too.
 */
#include "game/scene/ArcadeHud.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/platform/LocalizationText.h"
#include "game/scene/ArcadeWorld.h"
#include "game/scene/HudWidgets.h"
#include "game/scene/UiKit.h"
#include "game/ui/AdaptiveTool.h"
#include "game/ui/BelowWorldItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"

namespace {

using namespace UiAnchor;
using eng::AnimProperty;
using eng::KeyInterpolation;
using eng::Vec3;
using Icon = UiArt::Icon;

// Offsets down from the top edge to the middle of each row. Both rows hold plates 100 high, so the
// title spans -46 to -146 and the bars -162 to -262, which leaves 16 units between them.
constexpr float kRowTitle = -96;
constexpr float kRowBars = -212;
// Canvas units from the guide's tile to the one its swap takes it to (the layout's guide swap is
// downwards), about one row of tiles on a 9:16 screen.
constexpr float kGuideSwipe = 96;

// Calm: the clock ticks now and then. Hurried: the red plate shows and the whole clock throbs.
eng::ClipPtr CalmClock() {
    auto clip = eng::MakeClip(ArcadeCountdown::kNormalClip, 1.2f, eng::WrapMode::Loop);
    // The plate and scale are keyed even though they stay constant here: coming from the hurried
    // clip, these keys hide the red plate again and undo the throb.
    clip->AddTrack("Hurry", AnimProperty::Active).Key(0, 0);
    clip->AddTrack("", AnimProperty::LocalScale).Key(0, Vec3(1));
    // The clock rocks within the first 0.4 s and then rests until 1.2 s, which gives one tick per
    // loop.
    clip->AddTrack("Clock", AnimProperty::LocalRotation)
        .Key(0, Vec3(0), KeyInterpolation::Smooth)
        .Key(0.1f, Vec3(0, 0, 8), KeyInterpolation::Smooth)
        .Key(0.25f, Vec3(0, 0, -6), KeyInterpolation::Smooth)
        .Key(0.4f, Vec3(0), KeyInterpolation::Smooth)
        .Key(1.2f, Vec3(0));
    return clip;
}

eng::ClipPtr HurriedClock() {
    auto clip = eng::MakeClip(ArcadeCountdown::kLastClip, 0.5f, eng::WrapMode::Loop);
    clip->AddTrack("Hurry", AnimProperty::Active).Key(0, 1);
    // First and last keys match on both moving tracks, so the half-second loop has no jump at its
    // seam.
    clip->AddTrack("", AnimProperty::LocalScale)
        .Key(0, Vec3(1), KeyInterpolation::Smooth)
        .Key(0.12f, Vec3(1.1f), KeyInterpolation::Smooth)
        .Key(0.3f, Vec3(1), KeyInterpolation::Smooth)
        .Key(0.5f, Vec3(1));
    clip->AddTrack("Clock", AnimProperty::LocalRotation)
        .Key(0, Vec3(0, 0, -12), KeyInterpolation::Smooth)
        .Key(0.25f, Vec3(0, 0, 12), KeyInterpolation::Smooth)
        .Key(0.5f, Vec3(0, 0, -12));
    return clip;
}

// Reduced motion: the clock's two looks, still.
eng::ClipPtr StillClock(const char* name, bool hurried) {
    // One key per track is enough to hold a pose. The rotation is keyed to zero so that a clock
    // caught in mid-swing by a change of clip stands upright.
    auto clip = eng::MakeClip(name, 0.1f);
    clip->AddTrack("Hurry", AnimProperty::Active).Key(0, hurried ? 1.0f : 0.0f);
    clip->AddTrack("", AnimProperty::LocalScale).Key(0, Vec3(1));
    clip->AddTrack("Clock", AnimProperty::LocalRotation).Key(0, Vec3(0));
    return clip;
}

ArcadeCountdown& Countdown(UiKit& kit, eng::Transform& top) {
    eng::Image& plate =
        kit.Image("Countdown", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {-345, kRowBars}, {300, 100}});
    eng::Transform& t = plate.GetTransform();
    eng::Image& hurry =
        kit.Image("Hurry", t, kit.art.pill, {0.86f, 0.22f, 0.18f, 0.9f}, {kCenter, {0, 0}, {300, 100}});
    // Hidden from the start, since no clip has run yet to switch it off.
    hurry.GameObject().SetActive(false);
    kit.Icon("Clock", t, Icon::Prop3, {kLeft, {58, 0}, {80, 80}});
    auto* item = plate.GameObject().AddComponent<ArcadeCountdown>();
    item->text_Timer = &kit.Label("Time", t, "01:00", 50, UiStyle::kLight, {kCenter, {38, 1}, {180, 70}});
    item->text_Timer->GameObject().AddComponent<eng::Outline>()->effectColor = {0, 0, 0, 0.6f};
    // The four clips go on the plate, the parent of Hurry and Clock, under ArcadeCountdown's own
    // name constants. They all key the same three properties, so whichever plays overwrites what
    // the one before it left.
    item->ani_Timer = plate.GameObject().AddComponent<eng::Animation>();
    item->ani_Timer->AddClip(CalmClock());
    item->ani_Timer->AddClip(HurriedClock());
    item->ani_Timer->AddClip(StillClock(ArcadeCountdown::kNormalStillClip, false));
    item->ani_Timer->AddClip(StillClock(ArcadeCountdown::kLastStillClip, true));
    return *item;
}

void Progress(UiKit& kit, eng::Transform& top, Arcade_Info& a) {
    // The two parts just fit side by side: the count runs from 22 to 252, and the 400-unit track,
    // centred 228 in from the right edge of the 680-unit plate, starts at 680 - 228 - 200 = 252.
    // Widening either one makes them overlap.
    eng::Image& plate =
        kit.Image("Progress", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {170, kRowBars}, {680, 100}});
    // Room for three digits: more than the pour can be pushed out.
    a.text_Fill = &kit.Label("Count", plate.GetTransform(), {}, 32, UiStyle::kLight,
                             {kLeft, {22, 0}, {230, 60}, {0, 0.5f}}, eng::TextAnchor::MiddleLeft);
    LocalizationText::Show(*a.text_Fill, "arcade.stones", {"0"});
    // The bar is 400 units long so that the flag's x is the winning share times 400.
    eng::Image& track = kit.Image("Track", plate.GetTransform(), kit.art.pill, {0, 0, 0, 0.45f},
                                  {kRight, {-228, 0}, {CanvasMgr::kArcadeBarLength, 34}});
    eng::Image& fill = kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGold,
                                 {kCenter, {0, 0}, {CanvasMgr::kArcadeBarLength, 34}});
    // Filled from the left, the image keeps its full size and shows only a share of itself: an
    // amount of 0.5 shows the left 200 of 400 units.
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillOrigin = eng::Image::kOriginLeft;
    fill.SetFillAmount(0);
    a.img_Fill = &fill;
    // A point of no size at the track's left end. The flag is centred on it, so the flag's own x
    // counts from the start of the bar: a winning share of 0.6 puts it at 240.
    eng::RectTransform& flagAt = kit.Rect("FlagAt", track.GetTransform(), {kLeft, {0, 0}, {0, 0}});
    eng::RectTransform& flag = kit.Rect("Flag", flagAt, {kCenter, {0, 0}, {0, 0}});
    kit.Image("Pole", flag, kit.art.card, UiStyle::kLight, {kCenter, {0, 6}, {6, 58}});
    kit.Icon("Star", flag, Icon::Star, {kCenter, {0, 36}, {50, 50}});
    a.Obj_Flag = &flag;
}

// The hand presses the guide's tile and drags it one row down, again and again.
eng::ClipPtr GuideSwipe() {
    auto clip = eng::MakeClip("Swipe", 1.4f, eng::WrapMode::Loop);
    // The drag waits until 0.35 s, just after the press below has finished shrinking the hand at
    // 0.3 s, and ends at 0.9 s, before the hand lifts from 1.0 s on.
    clip->AddTrack("", AnimProperty::AnchoredPosition)
        .Key(0, Vec3(0), KeyInterpolation::Smooth)
        .Key(0.35f, Vec3(0), KeyInterpolation::Smooth)
        .Key(0.9f, Vec3(0, -kGuideSwipe, 0), KeyInterpolation::Smooth)
        .Key(1.4f, Vec3(0, -kGuideSwipe, 0));
    clip->AddTrack("", AnimProperty::LocalScale)
        .Key(0, Vec3(1.1f), KeyInterpolation::Smooth)
        .Key(0.3f, Vec3(0.92f), KeyInterpolation::Smooth)
        .Key(1.0f, Vec3(0.92f), KeyInterpolation::Smooth)
        .Key(1.3f, Vec3(1.1f));
    // The hand is fully transparent at both ends of the loop, which hides its jump from the lower
    // tile back to the upper one.
    clip->AddTrack("", AnimProperty::Alpha).Key(0, 0).Key(0.15f, 1).Key(1.15f, 1).Key(1.4f, 0);
    return clip;
}

ArcadeGuide& Guide(UiKit& kit, eng::RectTransform& view, eng::Camera* uiCamera) {
    auto* guide = view.Owner().AddComponent<ArcadeGuide>();
    guide->camera = uiCamera;
    eng::RectTransform& layer = kit.Stretch("Guide", view);
    eng::RectTransform& hand = kit.Rect("Hand", layer, {kCenter, {0, 0}, {0, 0}});
    // The swipe is played on this child because its clip writes the anchored position from zero.
    // Played on the hand itself it would overwrite the place found for the tile. The tip hangs on
    // the hand instead, so it stays still while the picture moves.
    eng::RectTransform& moving = kit.Rect("Moving", hand, {kCenter, {0, 0}, {0, 0}});
    // The fingertip is the picture's pivot, so the hand's place is where it presses.
    eng::Image& picture =
        kit.Icon("Picture", moving, Icon::Hand, {kCenter, {0, 0}, {140, 140}, {0.48f, 0.94f}});
    // The picture lies right over the tile to be dragged, so it must not catch the touch meant for
    // that tile.
    picture.raycastTarget = false;
    auto* swipe = moving.Owner().AddComponent<eng::Animation>();
    swipe->AddClip(GuideSwipe());
    swipe->playAutomatically = true;
    // What to do, over the machine above the guide's tile (it is in the top row).
    eng::Image& bubble =
        kit.Image("Tip", hand, kit.art.pill, UiStyle::kOrange, {kCenter, {-60, 150}, {560, 96}});
    bubble.raycastTarget = false;
    kit.Label("Text", bubble.GetTransform(), "@arcade.guide_tip", 36, UiStyle::kLight,
              {kCenter, {0, 2}, {540, 80}});
    eng::Image& tail = kit.Icon("Tail", bubble.GetTransform(), Icon::Tail, {kBottom, {60, -16}, {44, 32}});
    tail.raycastTarget = false;
    guide->guide = &hand;
    hand.Owner().SetActive(false);
    return *guide;
}

// A clear of five tiles for a video: the offer opens over a paused level.
void PropOffer(UiKit& kit, eng::RectTransform& view, CanvasMgr& canvas, ArcadeHud::Built& out) {
    // Under the grid: at the bottom edge on 9:16, closer to the grid on taller screens.
    eng::RectTransform& row = kit.Band("Props", view, 0, 220);
    // With the pivot on its top edge, the row hangs down from the point it is placed at.
    row.SetPivot({0.5f, 1});
    // The grid's top value is the middle of the first row, so the bottom edge of the last lies 7.5
    // cells lower: with 8 rows of 1.8 that is 51 - 13.5 = 37.5.
    auto* follow = row.Owner().AddComponent<BelowWorldItem>();
    follow->point = {0, ArcadeWorld::kGridTop - ArcadeMgr::kCellHeight * (kArcadeRows - 0.5f),
                     ArcadeWorld::kDepth};
    follow->gap = 12;
    UiKit::ButtonParts prop =
        kit.IconButton("ArcadeProp", row, "ArcadePropOffer", Icon::Prop1, UiStyle::kPurple,
                       {kTopRight, {-130, -100}, {140, 140}}, "@arcade.clear5");
    // The button's handler outlives this call, so it holds a Ref that it can test instead of the
    // bare canvas reference.
    eng::Ref<CanvasMgr> ref(&canvas);
    prop.command->dispatch = [ref](const std::string&) {
        // Only a running game may open the offer. The state turns to PAUSED before the popup is
        // shown, so a second tap stops here and cannot open another.
        if (!ref || !GameMgr::CompareState(GAME_STATE::GAME)) return;
        ref->PlaySound();
        GameMgr::Instance->state = GAME_STATE::PAUSED;
        PopupMgr::Show(GAME_POPUP::ARCADEPROP, false);
    };
    eng::Image& video = kit.Image("Video", prop.obj->GetTransform(), kit.art.pill, UiStyle::kGreen,
                                  {kTopRight, {-18, -14}, {74, 50}});
    kit.Icon("Icon", video.GetTransform(), Icon::Video, {kCenter, {0, 0}, {56, 56}});
    out.hint = HudWidgets::AttachShakeTip(*prop.obj, "ArcadeProp");
    out.prop = prop.obj->TransformAs<eng::RectTransform>();
}

}  // namespace

ArcadeHud::Built ArcadeHud::Build(UiKit& kit, eng::Transform& views, CanvasMgr& canvas,
                                  eng::Camera* uiCamera) {
    Built out;
    eng::RectTransform& view = kit.Stretch("Arcade", views);
    out.guide = &Guide(kit, view, uiCamera);
    eng::RectTransform& top = kit.Band("Top", view, 1, 400);
    top.Owner().AddComponent<AdaptiveTool>()->rect = &top;
    Arcade_Info& a = canvas.arcade_Info;
    eng::Image& title =
        kit.Image("Title", top, kit.art.pill, UiStyle::kHudPlate, {kTop, {0, kRowTitle}, {420, 100}});
    a.text_Level =
        &kit.Label("Level", title.GetTransform(), {}, 48, UiStyle::kLight, {kCenter, {0, 1}, {400, 80}});
    // The label is made empty and filled here through its text key, with 1 standing in as the
    // level number until another is shown.
    LocalizationText::Show(*a.text_Level, "level.n", {"1"});
    out.countdown = &Countdown(kit, top);
    Progress(kit, top, a);
    PropOffer(kit, view, canvas, out);
    // Switched off only once all its parts are in place. The pointers in Built refer to objects in
    // the scene and own none of them.
    view.Owner().SetActive(false);
    out.view = &view.Owner();
    return out;
}
