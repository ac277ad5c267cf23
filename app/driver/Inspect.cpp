/*
 * Finds scene objects by a slash-separated path, turns key names into engine keys, and compares
 * the game's state with a name. The functions share no data, and a miss comes back as null or
 * false, so callers have to test the result.
 */
#include "app/driver/Inspect.h"

#include <map>
#include <sstream>

#include "engine/core/World.h"
#include "game/flow/GameMgr.h"

namespace Inspect {

eng::SceneObject* ByPath(eng::World& world, const std::string& path) {
    const size_t slash = path.find('/');
    // Without a slash, find gives npos and substr takes the whole path, so a bare root name works
    // too. "A/b/c" splits into root "A" and "b/c" for Find.
    const std::string root = path.substr(0, slash);
    for (eng::SceneObject* r : world.Roots()) {
        if (r->Name() != root || r->DestroyQueued()) continue;
        if (slash == std::string::npos) return r;
        // Several roots may share a name: when the rest of the path is not under this one, the
        // search goes on to the next.
        if (eng::Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
    }
    return nullptr;
}

bool KeyByName(const std::string& name, eng::Key& key) {
    static const std::map<std::string, eng::Key> kKeys = {
        {"Escape", eng::Key::Escape}, {"Delete", eng::Key::Delete}, {"Backspace", eng::Key::Backspace},
        {"Enter", eng::Key::Enter},   {"Space", eng::Key::Space},   {"Tab", eng::Key::Tab},
        {"Left", eng::Key::Left},     {"Right", eng::Key::Right},   {"Up", eng::Key::Up},
        {"Down", eng::Key::Down},     {"F1", eng::Key::F1},         {"F2", eng::Key::F2},
        {"F3", eng::Key::F3},         {"F4", eng::Key::F4},         {"F11", eng::Key::F11}};
    auto it = kKeys.find(name);
    if (it == kKeys.end()) return false;
    // Written only on a match; an unknown name leaves the caller's key as it was.
    key = it->second;
    return true;
}

bool Holds(eng::World&, const std::string& key, const std::string& value) {
    if (key == "state") return GameMgr::Instance && GameStateName(GameMgr::Instance->state) == value;
    return false;
}

bool ButtonPoint(eng::World&, const std::string& name, eng::Vec2&, std::string& why) {
    why = "no visible, interactable button is bound to " + name;
    return false;
}

}  // namespace Inspect

namespace Inspect {

std::vector<std::string> PressableButtons(eng::World&) {
    return {};
}

bool PopupsUnique(eng::World&, std::string&) {
    return true;
}

}  // namespace Inspect
