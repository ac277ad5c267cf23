/*
 * Turns a click on a scene button into a call that carries a command name. Bind attaches one
 * listener to the button on the same object; a click then runs Clicked, which prefers the
 * component's own dispatch and otherwise goes to CanvasMgr. Press enters that path from code, and
 * FindActive picks the button to press.
 */
#include "game/ui/CommandButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ui/CanvasMgr.h"

void CommandButton::Bind() {
    if (bound_) return;
    eng::Button* button = GetButton();
    if (!button) {
        eng::Log::Error("CommandButton '" + command + "' on '" + GameObject().Name() + "' has no button");
        return;
    }
    // Set only once a button was found, so a Bind that failed can still succeed when Awake calls
    // it again.
    bound_ = true;
    // The listener tests this reference before calling, since the button's listener list may
    // outlive this component.
    eng::Ref<CommandButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Clicked();
    });
}

eng::Button* CommandButton::GetButton() const {
    return GetComponent<eng::Button>();
}

void CommandButton::Clicked() {
    if (dispatch) {
        dispatch(command);
        return;
    }
    if (CanvasMgr::Instance) CanvasMgr::Instance->Button_Click(command);
}

void CommandButton::Press() {
    if (eng::Button* b = GetButton()) b->Click();
}

CommandButton::Dispatch CommandButton::PropClick() {
    return [](const std::string& name) {
        if (CanvasMgr::Instance) CanvasMgr::Instance->Prop_Click(name);
    };
}

CommandButton* CommandButton::FindActive(eng::World& world, const std::string& command) {
    for (eng::SceneObject* root : world.Roots()) {
        for (CommandButton* c : root->GetComponentsInChildren<CommandButton>()) {
            if (c->command != command || !c->IsActiveAndEnabled()) continue;
            if (const eng::Button* b = c->GetButton(); b && b->IsInteractable()) return c;
        }
    }
    return nullptr;
}
