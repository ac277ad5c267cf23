#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
class ScrollRect;
class Template;
class Transform;
}  // namespace eng
class LevelStageItem;

// The level map of the menu: stages of five level buttons in a vertical scroll view, one stage more
// for every new group of five, scrolled to the current level whenever the menu is shown.
class LevelItems : public eng::Component {
public:
    static constexpr float kStageHeight = 2000;
    static constexpr float kFirstStageY = 1300;
    static constexpr float kContentMargin = 300;

    eng::RectTransform* content = nullptr;
    eng::Transform* stage_Content = nullptr;
    std::shared_ptr<const eng::Template> stage_Template;
    std::vector<LevelStageItem*> stage_Items;  // the first stage is part of the scene
    std::vector<eng::Transform*> levelItems;
    eng::ScrollRect* com_Scroll = nullptr;
    float scrollPos = 0;
    int stages = 1;

    void Update_State();

    // The vertical scroll position that shows level `unlocks` on a map of `stages` stages.
    static float ScrollPosition(int unlocks, int stages);

private:
    void AddStage();
};
