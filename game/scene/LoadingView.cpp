/*
 * Builds the start-up screen as a tree of images and labels and leaves it switched off for the
 * caller to show. Build adds the children from back to front, since later siblings draw over
 * earlier ones, and AgeBadge adds the tappable badge last. The pieces that change while loading,
 * namely the picture, its sprite set, the bar's fill and the version text, are handed over through
 * the canvas's load_Info, so the canvas must already exist.
 */
#include "game/scene/LoadingView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/ButtonMgr.h"
#include "game/scene/UiKit.h"
#include "game/ui/CanvasMgr.h"

namespace {

using namespace UiAnchor;

void AgeBadge(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& badge = kit.Rect("AgeBadge", parent, {kTopLeft, {110, -110}, {150, 170}});
    // A fully transparent image spans the whole 150 by 170 badge, which is larger than the 130 by
    // 150 picture inside it.
    eng::Image& hit = *badge.Owner().AddComponent<eng::Image>();
    hit.SetColor(eng::Color::Clear());
    auto* button = badge.Owner().AddComponent<eng::Button>();
    // A press tint would have nothing to show on, as the button's own image is clear.
    button->transition = eng::Button::Transition::None;
    // The picture stands for the age group when the host gives one below 18.
    eng::Image& img =
        kit.Image("img", badge, kit.art.card, {0.20f, 0.62f, 0.34f, 1}, {kCenter, {0, 0}, {130, 150}});
    kit.Label("Age", img.GetTransform(), "8+", 60, UiStyle::kLight, {kCenter, {0, 14}, {130, 70}});
    kit.Label("Caption", img.GetTransform(), "@age.caption", 24, UiStyle::kLight,
              {kCenter, {0, -44}, {130, 30}});
    // Hangs on the badge and not on the picture, so it still shows when the picture is switched
    // off.
    kit.Label("Text", badge, "@age.caption", 30, UiStyle::kLight, {kCenter, {0, 0}, {150, 80}});
    auto* role = badge.Owner().AddComponent<ButtonMgr>();
    role->name = ButtonMgr::BTN::AGE;
    role->btn = button;
}

}  // namespace

eng::SceneObject& LoadingView::Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas) {
    eng::RectTransform& root = kit.Stretch("Loading", parent);
    eng::Image& bg = kit.Cover("Background", root, kit.art.gradient, {0.16f, 0.48f, 0.52f, 1});
    bg.raycastTarget = true;  // nothing behind the loading screen takes a tap
    kit.Image("Glow", root, kit.art.glow, {1, 1, 1, 0.18f}, {kCenter, {0, 140}, {1000, 1000}});
    kit.Image("Plate", root, kit.art.circle, {1, 1, 1, 0.12f}, {kCenter, {0, 150}, {584, 584}});
    kit.Image("Inner", root, kit.art.circle, {1, 1, 1, 0.12f}, {kCenter, {0, 150}, {508, 508}});

    Loading_Info& info = canvas.load_Info;
    // The whole set is handed over, but the picture starts on entry 1, so the set needs at least
    // two sprites.
    info.img_LoadSprites = kit.art.loading;
    info.img_LoadMask =
        &kit.Image("Picture", root, kit.art.loading[1], eng::Color::White(), {kCenter, {0, 150}, {620, 620}});
    info.img_LoadMask->preserveAspect = true;

    kit.Label("Title", root, "MELDHEAP", 110, UiStyle::kGold, {kTop, {0, -330}, {1000, 140}});
    kit.Label("Subtitle", root, "@loading.subtitle", 52, UiStyle::kLight, {kTop, {0, -440}, {1000, 70}});

    kit.Label("Hint", root, "@loading.hint", 34, UiStyle::kLight, {kBottom, {0, 400}, {800, 50}});
    eng::Image& track =
        kit.Image("Track", root, kit.art.pill, {0, 0, 0, 0.35f}, {kBottom, {0, 330}, {780, 50}});
    eng::Image& fill =
        kit.Image("Fill", track.GetTransform(), kit.art.pill, UiStyle::kGold, {kCenter, {0, 0}, {764, 34}});
    // Filled cuts the sprite off instead of squeezing it: at 0.5 the left 382 of the 764 units
    // show. The fill is 16 units smaller than its track both ways, which leaves a rim of 8 all
    // round.
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillOrigin = eng::Image::kOriginLeft;
    fill.SetFillAmount(0);
    info.img_Fill = &fill;

    kit.Label("Health", root, "@health.line", 26, {1, 1, 1, 0.7f}, {kBottom, {0, 190}, {1000, 90}});
    // Blank until something writes to it through text_Version.
    info.text_Version = &kit.Label("Version", root, "", 28, {1, 1, 1, 0.8f}, {kBottom, {0, 90}, {600, 40}});
    AgeBadge(kit, kit.Column("Column", root));
    root.Owner().SetActive(false);
    return root.Owner();
}
