/*
 * Adds the daily button to the left side of the menu, with a red mark that pulses on its corner.
 * Build creates the button first, hangs the mark on it, and gives the mark to the DailyMgr on the
 * canvas, which must be there by then.
 */
#include "game/scene/MenuDaily.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/DailyMgr.h"
#include "game/scene/UiKit.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CanvasMgr.h"

using namespace UiAnchor;
using Icon = UiArt::Icon;

namespace {

// The mark breathes while today's reward waits.
eng::ClipPtr Breathe() {
    // Grows the 38 unit mark to 47.5 and back; the first and last keys are equal, so the loop runs
    // on without a jump.
    auto clip = eng::MakeClip("Sign_Breathe", 1.2f, eng::WrapMode::Loop);
    clip->AddTrack("", eng::AnimProperty::LocalScale)
        .Key(0, eng::Vec3(1), eng::KeyInterpolation::Smooth)
        .Key(0.6f, eng::Vec3(1.25f), eng::KeyInterpolation::Smooth)
        .Key(1.2f, eng::Vec3(1));
    return clip;
}

}  // namespace

void MenuDaily::Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas) {
    // Height 190 fills the gap that MenuView leaves in its left column between the buttons at 370
    // and 10.
    UiKit::ButtonParts b = kit.IconButton("Daily", menu, "Daily", Icon::Daily, UiStyle::kRed,
                                          {kLeft, {92, 190}, {112, 112}}, "@menu.daily");
    eng::Image& sign = kit.Image("Sign", b.obj->GetTransform(), kit.art.circle, UiStyle::kRed,
                                 {kTopRight, {-14, -14}, {38, 38}});
    kit.Label("Mark", sign.GetTransform(), "!", 28, UiStyle::kLight, {kCenter, {0, 1}, {38, 38}});
    auto* breathe = sign.GameObject().AddComponent<eng::Animation>();
    breathe->playAutomatically = true;
    breathe->AddClip(Breathe());
    sign.GameObject().AddComponent<CalmClipItem>();
    // The mark is built switched on, so with no DailyMgr to hold it, it simply stays visible.
    if (DailyMgr* daily = canvas.GetComponent<DailyMgr>()) daily->sign = &sign.GameObject();
}
