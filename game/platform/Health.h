#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

// The start-up scene: the health-advice screen for 3 s on the channels that want it, then the game.
// Every launch also sets the interface language: the forced one, else the player's, else the channel's.
class Health : public eng::Component {
public:
    static constexpr const char* kScene = "health";
    static constexpr const char* kGameScene = "Game";
    static constexpr float kShowSeconds = 3.0f;

    eng::SceneObject* health = nullptr;
    std::string forcedLang;  // the command line's language, over the player's and the channel's

    // A channel without the screen hands over before the first frame, so the game's loading screen is
    // the first thing drawn; the others show the screen from their first frame.
    void Awake() override;
    void Start() override;

    // Channels that skip the screen.
    static bool Skips(const std::string& channel);

private:
    eng::Task LoadGameLater();
    void SetLanguage(const std::string& channel);
    bool handedOver_ = false;
};
