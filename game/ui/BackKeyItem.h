#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/flow/GamePopup.h"

class CommandButton;

// The phone's back button (Escape on the desktop). It does what a player expects of it: the dialog on
// top (a reward dialog over any popup) closes as its close or cancel button would (never a button that
// claims, buys or watches), a running level pauses, the challenge calendar goes back to the menu; on
// the menu it does nothing. While the curtain runs or a dialog is still opening it waits, as a tap
// would. In a game built with the debug switch the key toggles the cheat panel instead.
class BackKeyItem : public eng::Component {
public:
    void Update() override;

    // The command that closes or declines a dialog; empty when the dialog has none (level up).
    static std::string CloseCommand(GAME_POPUP popup);
    // Presses whatever the back button stands for now; false when nothing does.
    bool Back();

private:
    CommandButton* Visible(const eng::SceneObject& within, const std::string& command) const;
    // The button of the reward dialog on top; `showing` tells whether one is open at all.
    CommandButton* RewardDialogButton(bool& showing) const;
};
