/*
 * Builds the overlay that holds the reward dialogs, together with the pieces those dialogs share.
 * Build creates the root, its RewardMgr and the mask, then passes root and manager to each dialog
 * builder. Open supplies a hidden frame with a title, Lights adds the turning rays, and Speak
 * sends a button's command name to RewardMgr::ButtonClick.
 */
#include "game/scene/popups/RewardDialogs.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PopupItem.h"
#include "game/meta/RewardMgr.h"
#include "game/scene/UiKit.h"
#include "game/ui/CalmClipItem.h"
#include "game/ui/CommandButton.h"

using namespace UiAnchor;

namespace RewardDialogs {

RewardMgr& Build(UiKit& kit, eng::Transform& parent) {
    eng::RectTransform& root = kit.Stretch("RewardDialogs", parent);
    auto* mgr = root.Owner().AddComponent<RewardMgr>();
    // Created before the dialogs, so it draws beneath them. It starts both inactive and fully
    // transparent (alpha 0).
    eng::Image& mask = kit.Backdrop("Mask", root, {0, 0, 0, 0});
    mask.GameObject().SetActive(false);
    mgr->mask = &mask;
    // Later dialogs draw over earlier ones: a gift offer over a plain dialog over a box.
    BoxDialog(kit, root, *mgr);
    OtherDialog(kit, root, *mgr);
    PropDialog(kit, root, *mgr);
    return *mgr;
}

Frame Open(UiKit& kit, eng::Transform& parent, const std::string& name, const std::string& title,
           eng::Vec2 size) {
    Frame f;
    eng::RectTransform& root = kit.Stretch(name, parent);
    f.root = &root.Owner();
    f.content = &kit.Panel("Content", root, {kCenter, {0, 30}, size});
    eng::Image& ribbon =
        kit.Image("Ribbon", *f.content, kit.art.pill, UiStyle::kOrange, {kTop, {0, 4}, {460, 96}});
    kit.Label("Title", ribbon.GetTransform(), title, 46, UiStyle::kLight, {kCenter, {0, 2}, {440, 80}});
    auto* pop = root.Owner().AddComponent<PopupItem>();
    pop->content = f.content;
    // The frame is returned inactive, so a caller can fill f.content before the dialog is first
    // shown.
    root.Owner().SetActive(false);
    return f;
}

eng::SceneObject& Lights(UiKit& kit, eng::Transform& parent, float y, float size) {
    eng::RectTransform& lights = kit.Rect("Lights", parent, {kTop, {0, y}, eng::Vec2(size)});
    kit.Image("Glow", lights, kit.art.glow, {1, 0.86f, 0.45f, 0.9f},
              {kCenter, {0, 0}, eng::Vec2(size * 0.7f)});
    eng::Image& rays =
        kit.Image("Rays", lights, kit.art.rays, {1, 0.9f, 0.55f, 0.85f}, {kCenter, {0, 0}, eng::Vec2(size)});
    auto clip = eng::MakeClip("Lights_Turn", 12, eng::WrapMode::Loop);
    // One full turn in 12 seconds, about 30 degrees a second on average. The end pose, -360
    // degrees, looks the same as the start, so the loop has no visible jump. The last key must
    // stay equal to the clip length.
    clip->AddTrack("", eng::AnimProperty::LocalRotation).Key(0, eng::Vec3(0)).Key(12, eng::Vec3(0, 0, -360));
    auto* turn = rays.GameObject().AddComponent<eng::Animation>();
    turn->playAutomatically = true;
    // Unscaled time keeps the rays turning even if the game's time scale is set to zero.
    turn->useUnscaledTime = true;
    turn->AddClip(std::move(clip));
    rays.GameObject().AddComponent<CalmClipItem>();
    return lights.Owner();
}

// Replaces the button's dispatch with a call to the manager. An object without a CommandButton is
// left as it is.
void Speak(eng::SceneObject& button, RewardMgr& mgr) {
    CommandButton* command = button.GetComponent<CommandButton>();
    if (!command) return;
    eng::Ref<RewardMgr> m(&mgr);
    command->dispatch = [m](const std::string& name) {
        if (RewardMgr* r = m.Get()) r->ButtonClick(name);
    };
}

}  // namespace RewardDialogs
