#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "game/meta/Reward_Param.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

// One row of the daily missions: its progress bar and count, the prop it pays, and its claim button
// (or the not-yet look in the same place).
class DailyMissionItem : public eng::Component {
public:
    static constexpr float kHideSeconds = 0.35f;

    int index = 0;
    eng::Image* img_Reward = nullptr;
    eng::Image* img_Progress = nullptr;
    eng::Text* text_Progress = nullptr;
    eng::SceneObject* obj_Receive = nullptr;
    eng::SceneObject* obj_Disable = nullptr;
    // What the row pays: chosen the first time it is shown, kept until the game restarts.
    Reward_Param param;

    void Update_Progress(int target, int current, int reward, const eng::SpritePtr& icon);
    // Shrinks the row away (at once when it is already shrunk).
    void Hide();
    // The claim button.
    void Clicked();
};
