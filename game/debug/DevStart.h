#pragma once

#include "engine/core/Component.h"

// Starts a level (or a challenge, or an arcade level) as soon as the game scene is up, as a returning
// player who finished the tutorial and unlocked that level: for development, tests and QA (--level,
// --challenge, --arcade). It skips the loading screen's hand-over and outlives the start-up scene.
class DevStart : public eng::Component {
public:
    int level = 0;  // 0: none
    bool challenge = false;
    int arcade = 0;  // an arcade level; 0: none

    void Awake() override;
    void Update() override;

private:
    void Begin();
    bool done_ = false;
};
