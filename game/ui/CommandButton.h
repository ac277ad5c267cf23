#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class World;
}  // namespace eng

// Binds a scene button to its fixed command name. A click hands the name to the dispatcher: by
// default CanvasMgr.Button_Click; the prop buttons use Prop_Click, a few controls their own action.
// Tools find a button by its command name (the automation driver's "press").
class CommandButton : public eng::Component {
public:
    using Dispatch = std::function<void(const std::string&)>;

    std::string command;
    Dispatch dispatch;  // empty: CanvasMgr.Button_Click

    void Awake() override { Bind(); }
    // Listens to its button, once: builders call it as they make the button (a popup first shown in
    // play then adds no listener), Awake for one added otherwise.
    void Bind();

    // Presses the button as a tap would (nothing when it is not interactable).
    void Press();
    eng::Button* GetButton() const;

    // The first button with that command that is on screen and can be pressed, or null.
    static CommandButton* FindActive(eng::World& world, const std::string& command);

    static Dispatch PropClick();

private:
    void Clicked();

    bool bound_ = false;
};
