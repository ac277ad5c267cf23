#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

// Where a day of the sign-in cycle stands: claimed, today's (not yet claimed), or still to come.
enum class DailyRewardState : int32_t { Before = 0, Now = 1, After = 2 };

// One day of the seven-day sign-in: its colour mark and the received mark of a claimed day.
class DailyRewardItem : public eng::Component {
public:
    eng::Image* mask = nullptr;
    eng::SceneObject* received = nullptr;
    DailyRewardState state = DailyRewardState::After;
    eng::Color color = eng::Color::White();  // the mask's, as last set

    void UpdateState(DailyRewardState s, const eng::Color& color);
};
