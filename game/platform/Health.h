#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

// The start-up scene: the health-advice screen for 3 s on the channels that want it, then the game.
// Every launch also sets the interface language from the channel.
class Health : public eng::Component {
public:
    static constexpr const char* kScene = "health";
    static constexpr const char* kGameScene = "Game";
    static constexpr float kShowSeconds = 3.0f;

    eng::SceneObject* health = nullptr;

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
