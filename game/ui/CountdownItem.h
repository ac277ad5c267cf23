#pragma once

#include <array>

#include "engine/core/Component.h"

namespace eng {
class Animation;
class Image;
class SceneObject;
class Text;
}  // namespace eng

// The level countdown: the time left as text and as a draining bar, and the three star markers. It
// decides how many stars the level earns: one per quarter of the starting time still left, from the
// second quarter up.
class CountdownItem : public eng::Component {
public:
    static constexpr const char* kNormalClip = "Countdown_NormalAni";

    eng::Text* text_Timer = nullptr;
    eng::Image* img_TimeFill = nullptr;
    eng::Animation* ani_Timer = nullptr;
    std::array<eng::SceneObject*, 3> obj_Stars{};
    int timer = 0;
    int stars = 3;
    int timing1 = 0, timing2 = 0, timing3 = 0;

    // A level's starting time in whole seconds (positive).
    void Init(int time);
    // Every frame of play, with the whole seconds left.
    void UpdateTime(int time);
    void SetStars(int time);

private:
    void ShowStars() const;
};
