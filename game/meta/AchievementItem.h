#pragma once

#include "engine/core/Component.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

// One row of the achievements: the counter against its target, and its claim button (or the not-yet
// look in the same place).
class AchievementItem : public eng::Component {
public:
    static constexpr int kReward = 3;  // of every prop

    int index = 0;
    eng::Image* img_Progress = nullptr;
    eng::Text* text_Progress = nullptr;
    eng::SceneObject* obj_Receive = nullptr;
    eng::SceneObject* obj_Disable = nullptr;

    void Update_Progress(int target, int current);
    // The claim button.
    void Cliked();
};
