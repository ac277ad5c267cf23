#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "game/meta/BoxType.h"

namespace eng {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace eng

// References to the scene objects of each view and panel, filled by the scene and never changed by
// code. Null members are tolerated by the code that reads them.

struct Loading_Info {
    eng::Image* img_Fill = nullptr;
    eng::Text* text_Version = nullptr;
    eng::Image* img_LoadMask = nullptr;
    std::array<eng::SpritePtr, 2> img_LoadSprites{};  // by Arcade_FallType
};

struct Menu_Info {
    eng::Text* text_MenuLevel = nullptr;
    eng::SceneObject* obj_SettingBtns = nullptr;  // shown over the play views only
    eng::Text* text_PropCount1 = nullptr;
    eng::Text* text_PropCount2 = nullptr;
    eng::Text* text_PropCount3 = nullptr;
    eng::Text* text_PropCount4 = nullptr;
    eng::Text* text_Vitality = nullptr;
    eng::SceneObject* obj_Challenge = nullptr;
    eng::SceneObject* obj_ChallengeLocked = nullptr;
    eng::SceneObject* obj_ArcadeMode = nullptr;
    eng::Animation* ani_LevelRank = nullptr;
};

struct Game_Info {
    eng::Text* text_Level = nullptr;
    eng::Text* text_Total = nullptr;
    eng::Text* text_Remain = nullptr;
    eng::SceneObject* obj_TileBar = nullptr;
    eng::SceneObject* obj_RuleChi = nullptr;
    eng::SceneObject* obj_RulePeng = nullptr;
    eng::SceneObject* obj_RuleGang = nullptr;
    eng::SceneObject* obj_RuleKezi = nullptr;
};

// The reward entries of the desktop shortcut and of the common-use entry have the same shape.
struct Installed_Info {
    eng::SceneObject* sign = nullptr;
    eng::Text* receiveText = nullptr;
    eng::Button* receiveBtn = nullptr;
};

struct CommonUse_Info {
    eng::SceneObject* sign = nullptr;
    eng::Text* receiveText = nullptr;
    eng::Button* receiveBtn = nullptr;
};

struct BoxReward_Info {
    eng::Text* textTile = nullptr;
    eng::SceneObject* levelReward = nullptr;
    eng::SceneObject* starReward = nullptr;
    eng::SceneObject* completedText = nullptr;
    eng::SceneObject* unCompletedText = nullptr;
    eng::SceneObject* buttons = nullptr;
    BoxType type = BoxType::LevelBox;
};

struct Arcade_Info {
    eng::Text* text_Level = nullptr;
    eng::Image* img_Fill = nullptr;
    eng::Text* text_Fill = nullptr;
    eng::Transform* Obj_Flag = nullptr;
    eng::SceneObject* obj_Win = nullptr;
    eng::SceneObject* obj_Fail = nullptr;
    eng::SceneObject* obj_Double = nullptr;
    std::array<eng::SceneObject*, 2> obj_Rules{};  // by Arcade_FallType
    std::array<eng::SceneObject*, 5> obj_Rewards{};
    eng::Text* text_RewardDesc = nullptr;
    int reward = 0;
    eng::Image* img_CurrFill = nullptr;
    eng::Text* text_CurrFill = nullptr;
    eng::Text* text_CurrDesc = nullptr;
    eng::Transform* obj_CurrFlag = nullptr;
};

// The revive offer (SELECTED).
struct Select_Info {
    eng::Text* text_Titles = nullptr;
    std::array<eng::SceneObject*, 2> obj_Props{};  // 0: the bar is full (redeal), 1: the time is out
};

// The result popup (RESULT): the win page with its ranking and result panels, and the failure page.
struct Result_Info {
    eng::SceneObject* obj_Win = nullptr;
    eng::SceneObject* obj_WinRank = nullptr;
    eng::SceneObject* obj_WinResult = nullptr;
    eng::SceneObject* obj_LevelBtns = nullptr;
    eng::SceneObject* obj_ChallengeBtns = nullptr;
    eng::SceneObject* obj_RewardBtn = nullptr;
    eng::SceneObject* obj_CancleBtn = nullptr;
    eng::Animation* ani_Stars = nullptr;
    eng::Text* text_Timer = nullptr;
    eng::Text* text_Rank = nullptr;
    eng::Text* text_RankTips = nullptr;
    eng::Text* text_WinTitles = nullptr;
    eng::Animation* ani_ScoreRanking = nullptr;
    eng::SceneObject* obj_Fail = nullptr;
    eng::Text* text_FailTitles = nullptr;
};

// One prop's button on the play view and its page in the prop popup.
struct Game_Prop {
    std::string name;
    eng::Text* text_Count = nullptr;
    eng::SceneObject* obj_Video = nullptr;
    eng::SceneObject* obj_Content = nullptr;
    eng::SceneObject* obj_Get = nullptr;
    eng::SceneObject* obj_Use = nullptr;
    eng::SpritePtr icon_Prop;
    eng::Transform* trans_Origin = nullptr;
    eng::Transform* trans_Target = nullptr;
};
