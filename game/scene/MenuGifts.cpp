/*
 * Builds the two gift entries on the right side of the menu and registers them with the GiftMgr on
 * the canvas. Each entry is a root object with its button inside, so the manager can show or hide
 * the whole entry through one pointer. AddSway gives both icons the same looping clip. The
 * countdown pill has its own tap action, apart from the gift icon above it.
 */
#include "game/scene/MenuGifts.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/PopupMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/scene/UiKit.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CanvasMgr.h"
#include "game/ui/CommandButton.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// A gift on offer sways now and then to catch the eye.
eng::ClipPtr Sway() {
    // The icon rests until 1.6 s, swings 12, -10 and 6 degrees, is upright again at 2.2 s and
    // holds to 2.4 s. That makes 0.6 s of motion in each loop, with the swings dying down.
    auto clip = eng::MakeClip("Gift_Sway", 2.4f, eng::WrapMode::Loop);
    clip->AddTrack("", eng::AnimProperty::LocalRotation)
        .Key(0, eng::Vec3(0))
        .Key(1.6f, eng::Vec3(0))
        .Key(1.75f, eng::Vec3(0, 0, 12), eng::KeyInterpolation::Smooth)
        .Key(1.9f, eng::Vec3(0, 0, -10), eng::KeyInterpolation::Smooth)
        .Key(2.05f, eng::Vec3(0, 0, 6), eng::KeyInterpolation::Smooth)
        .Key(2.2f, eng::Vec3(0));
    return clip;
}

// Does nothing for a button that came back without an icon.
void AddSway(eng::Image* icon) {
    if (!icon) return;
    auto* sway = icon->GameObject().AddComponent<eng::Animation>();
    sway->playAutomatically = true;
    sway->AddClip(Sway());
    icon->GameObject().AddComponent<CalmClipItem>();
}

}  // namespace

void MenuGifts::Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas) {
    GiftMgr* gifts = canvas.GetComponent<GiftMgr>();

    // The timed gift: the icon claims it; its countdown pill opens the popup that tells what is in it.
    eng::RectTransform& timed = kit.Rect("TimedGift", menu, {kRight, {-92, 190}, {112, 112}});
    UiKit::ButtonParts icon =
        kit.IconButton("Gift", timed, "Gift", Icon::Gift, UiStyle::kRed, {kCenter, {0, 0}, {112, 112}});
    AddSway(icon.icon);
    UiKit::ButtonParts pill =
        kit.Button("Timer", timed, "TimeGift", "15:00", UiStyle::kHudPlate, {kBottom, {0, -26}, {150, 46}});
    // Restyles the stock button: the pill shape replaces its sprite, and the label is coloured
    // gold.
    pill.image->SetSprite(kit.art.pill);
    pill.label->SetFontSize(30);
    pill.label->SetColor(UiStyle::kGold);
    // Sets the tap's action directly, and the handler ignores the command string it is given. It
    // plays the sound itself and looks the canvas up at the time of the tap, when Instance may be
    // null.
    pill.command->dispatch = [](const std::string&) {
        if (CanvasMgr::Instance) CanvasMgr::Instance->PlaySound();
        PopupMgr::Show(GAME_POPUP::TIMEGIFT, false);
    };
    eng::RectTransform& first = kit.Rect("FirstGift", menu, {kRight, {-92, 10}, {112, 112}});
    UiKit::ButtonParts firstIcon = kit.IconButton("First", first, "First", Icon::Gift, UiStyle::kGreen,
                                                  {kCenter, {0, 0}, {112, 112}}, "@menu.firstgift");
    AddSway(firstIcon.icon);
    // Checked only after building, so both gifts appear even without a GiftMgr, but then nothing
    // drives them from here.
    if (!gifts) return;
    gifts->obj_Gift = &timed.Owner();
    // The label is appended to a list, so countdown labels already there are kept; a second Build
    // would add a second one.
    gifts->text_Timer.push_back(pill.label);
    gifts->obj_firstGift = &first.Owner();
}
