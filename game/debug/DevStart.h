#pragma once

#include "engine/core/Component.h"

// Starts a level (or a challenge) as soon as the game has finished loading, as a returning player who
// finished the tutorial and unlocked that level: for development, tests and QA (--level, --challenge).
class DevStart : public eng::Component {
public:
    int level = 0;  // 0: none
    bool challenge = false;
    // Whether this scene's loading screen hands over by itself; when not, start at once.
    bool loadingHandsOver = false;

    void Update() override;

private:
    void Begin();
    bool done_ = false;
};
