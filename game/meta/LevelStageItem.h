#pragma once

#include <array>

#include "engine/core/Component.h"

namespace eng {
class Image;
}
class LevelItem;

// One stage of the level map: five level buttons on a progress line that reaches the current level.
class LevelStageItem : public eng::Component {
public:
    std::array<LevelItem*, 5> levels{};
    eng::Image* fill = nullptr;
    float progress = 0;
    // The line's fill at each of the five level positions.
    static constexpr std::array<float, 5> values{0.125f, 0.325f, 0.5f, 0.675f, 0.875f};

    // index: the 0-based stage number.
    void Update_State(int index);
};
