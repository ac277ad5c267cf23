#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "game/meta/MissionReceiveInfo.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng
class AchievementItem;
class DailyMissionItem;

// The mission popup's two tabs. Daily missions renew every calendar day (open the game, complete 5
// levels, watch 1 video) and pay one random prop each; achievements count videos watched and levels
// completed against targets in steps of 10 and pay 3 of every prop. The player-data counters report
// the progress (their setters call in here); the menu's mission button carries a mark while
// something can be claimed.
class MissionMgr : public eng::Component {
public:
    static MissionMgr* Instance;
    // Some daily mission, or some achievement, can be claimed now.
    static bool Reward_Daily;
    static bool Reward_Achievement;

    MissionReceiveInfo receive_Infos;
    eng::SceneObject* daily_Null = nullptr;  // shown when every daily mission is claimed
    std::array<DailyMissionItem*, MissionReceiveInfo::kDaily> daily_Items{};
    std::array<AchievementItem*, MissionReceiveInfo::kAchievements> achievement_Items{};
    eng::SceneObject* obj_Sign = nullptr;          // the mark on the menu's mission button
    std::array<eng::SpritePtr, 4> reward_Icons{};  // prop icons, in prop order
    eng::SceneObject* obj_Daily = nullptr;
    eng::SceneObject* obj_Achievement = nullptr;
    std::string today_Date;  // read once: the day changes only at start-up

    // Today's date and the record are read when the component is created, so counters written before
    // its first frame already count.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One more step of daily mission `index`, with no upper limit (also after claiming).
    void Set_DailyMissionProgress(int index);
    void Receive_DailyMission(int index);
    void Receive_Achievement(int index);
    void Update_DailyMission();
    void Update_Achievement();
    void Update_SignState();
    void Get_ReceiveInfos();
    void Set_ReceiveInfos();

    bool DailyClaimable(int index) const;
    int AchievementTarget(int index) const;
    // The counter achievement `index` follows.
    static int AchievementCurrent(int index);
    bool AchievementClaimable(int index) const;

    // A row's bar, count and claim-or-not-yet look; true when the target is reached.
    static bool Draw_Progress(eng::Image* fill, eng::Text* text, eng::SceneObject* receive,
                              eng::SceneObject* disable, int target, int current);

private:
    void Store() const;
};
