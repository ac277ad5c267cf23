#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/debug/CheatEvent.h"

namespace eng {
class SceneObject;
class Template;
class Transform;
}  // namespace eng

// The development panel: thirty buttons that jump the game into states slow to reach by playing. Only a
// scene built with the debug switch has one. It outlives scene changes, starts hidden, and the back key
// (Escape) or its toggle button shows and hides it; each action checks the state it needs and otherwise
// does nothing.
class CheatMgr : public eng::Component {
public:
    static CheatMgr* Instance;

    // Scene data.
    eng::SceneObject* cheats = nullptr;           // the panel, shown and hidden as a whole
    eng::Transform* content = nullptr;            // where the buttons go; the panel itself when null
    std::shared_ptr<const eng::Template> button;  // one button, with a text label among its children
    std::vector<CheatEvent> events;               // in panel order

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AddEvent(std::string name, std::function<void()> action);
    void SetEvents();
    void Init();
    void Cheat_Click();

    bool Showing() const;

private:
    void SetPlayEvents();
    void SetRewardEvents();
    void SetLevelEvents();
    void SetMenuEvents();
    void SetArcadeEvents();
    void Invoke(const CheatEvent& event) const;

    bool built_ = false;
};
