#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"

namespace eng {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng
class CommandButton;

enum class LEVEL_STATE : int32_t { DISABLED = 0, NORMAL = 1, HIGHLIGHT = 2 };

std::string LevelStateName(LEVEL_STATE s);

// One level button of the level map: locked, cleared (stars, best time, rank) or the current level.
class LevelItem : public eng::Component {
public:
    LEVEL_STATE state = LEVEL_STATE::DISABLED;
    int level_Index = 1;
    bool level_Reward = false;

    eng::Button* button = nullptr;
    // Carries the level's name for the automation driver ("Level_7").
    CommandButton* command = nullptr;
    eng::Image* img_Button = nullptr;
    eng::SpritePtr img_Disabled, img_Normal, img_Highlight;
    // The button's colour in each state (the pictures may share one white shape).
    eng::Color tint_Disabled{1, 1, 1, 1}, tint_Normal{1, 1, 1, 1}, tint_Highlight{1, 1, 1, 1};
    eng::Text* text_Level = nullptr;
    eng::Color number_Light{1, 1, 1, 1};  // the current level's number
    eng::Color number_Dark{0, 0, 0, 1};   // every other number
    eng::Animation* animation = nullptr;
    eng::SceneObject* obj_Highlight = nullptr;
    eng::SceneObject* obj_BoxReward = nullptr;
    eng::SceneObject* obj_Completed = nullptr;
    std::vector<eng::SceneObject*> Obj_Stars;
    eng::Text* text_Time = nullptr;
    eng::Text* text_Rank = nullptr;

    void Update_State(int level);
    void Clicked();

    // Whether a level carries a level box: the table says so for the authored levels, every fifth
    // level after them.
    static bool HasBoxReward(int level);
    static std::string NameOf(int level);

private:
    void ShowHighlight();
    void ShowCleared();
    void ShowLocked();
    void Look(const eng::SpritePtr& picture, const eng::Color& tint, const eng::Color& number,
              bool interactable, const char* clip);
};
