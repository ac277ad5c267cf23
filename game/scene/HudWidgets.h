#pragma once

#include <string>

#include "game/flow/ControlTool.h"

namespace eng {
class SceneObject;
class Transform;
class World;
}  // namespace eng
struct HudArt;
class BatterItem;
class CountdownItem;
class MultiplierItem;
class ParticleItem;
class ShakeTipItem;
class StarsItem;

// Complete object trees of the in-game widgets, wired and ready, under an interface parent (a
// RectTransform of a canvas). Each is placed where the play view expects it; move its root to taste.
// The images share the art's sprites, so the HudArt itself may go once the widgets are built.
namespace HudWidgets {

// Clip names of the shake hints made by AttachShakeTip: prefix + these.
inline constexpr const char* kDefaultSuffix = "_Default";
inline constexpr const char* kShakeSuffix = "_Shake";
inline constexpr const char* kScoreClip = "Scores_AddEff";

// Time text, draining bar and three stars at a quarter, a half and three quarters of the bar.
CountdownItem* BuildCountdown(eng::World& world, eng::Transform& parent, const HudArt& art);
// The combo bar with the level score and the floating line of the last meld's points.
BatterItem* BuildBatter(eng::World& world, eng::Transform& parent, const HudArt& art);
// The half-circle wheel with its four prop sectors and the swinging pointer.
MultiplierItem* BuildMultiplier(eng::World& world, eng::Transform& parent, const HudArt& art);
// `count` score stars that fly to `target`.
StarsItem* BuildStars(eng::World& world, eng::Transform& parent, const HudArt& art, int count,
                      eng::Transform* target);
// A burst of glints that plays the level-up sound; made switched off, it runs each time it is switched on.
ParticleItem* BuildLevelUpEffect(eng::World& world, eng::Transform& parent, const HudArt& art);
// Makes `target` (a prop button, say) an idle hint: a resting clip, a wobble that ends in the event
// the hint repeats on, and the ShakeTipItem.
ShakeTipItem* AttachShakeTip(eng::SceneObject& target, const std::string& clipPrefix);
// A round on/off toggle of the settings view, its button bound to ControlTool::Clicked.
ControlTool* BuildControlToggle(eng::World& world, eng::Transform& parent, const HudArt& art,
                                CONTROL_TYPE type);

}  // namespace HudWidgets
