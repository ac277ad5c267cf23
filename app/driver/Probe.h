#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng
class TileItem;

// Looking things up in the running game for the driver: scene paths, buttons by command name, keys by
// name, and the conditions `until` waits for.
namespace Probe {

// "Root/child/grandchild": the first segment names a root object.
eng::SceneObject* ByPath(eng::World& world, const std::string& path);
bool KeyByName(const std::string& name, eng::Key& key);
// The view showing ("MENU", "GAME", ...), empty without the screen canvas.
std::string CurrentView();
// Names of the open dialogs, in order of opening.
std::vector<std::string> OpenPopups();
// key is state, view, popup or nopopup.
bool Holds(eng::World& world, const std::string& key, const std::string& value);
// The screen point (top-left origin) of the visible, interactable button bound to a command name.
bool ButtonPoint(eng::World& world, const std::string& name, eng::Vec2& point, std::string& why);
// Command names of every button that can be pressed now.
std::vector<std::string> PressableButtons(eng::World& world);
// The game has left its loading screen and nothing is on its way: no curtain, no pour, no dialog
// opening. What a screenshot without a frame count waits for.
bool AtRest();
// No popup is open twice; why says which when one is.
bool PopupsUnique(eng::World& world, std::string& why);
// The tiles that would leave if this one landed in the bar now (the bar's own meld test), or nothing.
std::optional<std::vector<TileItem*>> BarMeld(const TileItem& tile);

}  // namespace Probe
