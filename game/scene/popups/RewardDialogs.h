#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng
class RewardMgr;
class UiKit;

// The reward dialogs over their own dimming mask, above every popup: the box dialog, the plain
// dialog and the gift tile's dialog, one builder file each, all wired to one RewardMgr.
namespace RewardDialogs {

// Builds the three under `parent` (the canvas) and returns their manager.
RewardMgr& Build(UiKit& kit, eng::Transform& parent);

void BoxDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr);
void OtherDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr);
void PropDialog(UiKit& kit, eng::Transform& root, RewardMgr& mgr);

// What the three share: a cream body with its title ribbon that pops in when the dialog opens
// (the dialog's root, returned, starts hidden), and buttons that speak to RewardMgr.
struct Frame {
    eng::SceneObject* root = nullptr;
    eng::RectTransform* content = nullptr;
};
Frame Open(UiKit& kit, eng::Transform& parent, const std::string& name, const std::string& title,
           eng::Vec2 size);
// Light rays behind what a dialog shows; they turn slowly while it is open.
eng::SceneObject& Lights(UiKit& kit, eng::Transform& parent, float y, float size);
void Speak(eng::SceneObject& button, RewardMgr& mgr);

}  // namespace RewardDialogs
