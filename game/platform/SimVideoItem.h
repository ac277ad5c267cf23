#pragma once

#include "engine/core/Component.h"

namespace eng {
class Text;
class World;
}  // namespace eng

// The simulated host's video: counts down on real time (the game may be frozen behind it) and, when
// it has played to the end, tells the RewardNode. Skipping closes it without a word.
class SimVideoItem : public eng::Component {
public:
    static constexpr const char* kObjectName = "SimHostVideo";

    float duration = 3;
    float elapsed = 0;
    eng::Text* text_Countdown = nullptr;

    void Update() override;
    void Restart();
    void Skip();

    // The overlay of this world, built when there is none.
    static SimVideoItem& Open(eng::World& world, float seconds);

private:
    void Watched();
    void Close();
    void ShowCountdown();
};
