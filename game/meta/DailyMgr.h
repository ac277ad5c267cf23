#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/meta/DailyRewardItem.h"
#include "game/meta/RewardRecords.h"
#include "game/meta/Reward_Param.h"

namespace eng {
class SceneObject;
}

// The seven-day sign-in: one reward per calendar day, plain or doubled after a video. The cycle counts
// the days on which the reward was claimed; after the seventh claim the next one starts a new cycle.
// Today's date is read once, when the manager starts.
class DailyMgr : public eng::Component {
public:
    static DailyMgr* Instance;

    static constexpr const char* kKey = "DailyData";
    static constexpr int kCycleDays = 7;

    std::vector<DailyRewardItem*> rewardItems;                                   // day 1 first
    std::array<eng::Color, 2> colors{eng::Color::White(), eng::Color::White()};  // ordinary, today's
    DailyData data;
    std::string todayDate;
    eng::SceneObject* sign = nullptr;         // the menu's mark of a reward waiting
    std::vector<eng::SceneObject*> buttons;   // the popup's claim buttons
    eng::SceneObject* claimedNote = nullptr;  // shown in their place once today is claimed (optional)
    Reward_Param rewardParam;
    Reward_Param doubleParam;

    void Awake() override;
    void OnDestroy() override;

    // A reward waits today (false without a sign-in manager in the scene).
    static bool DailyReward();
    // Claims today's reward; nothing when it has been claimed already.
    void GetDailyReward(bool doubled);
    void SetDailyReward();
    void UpdateDailyReward();
    // Debug: plays the next day of the month after the last claim, so the next cycle day can be tried.
    void TestDailyReward();

    // Today's plain or doubled amounts by day of the cycle (1..7).
    static std::array<int, 4> RewardOfDay(int day, bool doubled);
    bool ClaimedToday() const;
    // Reads the record again and prepares today's reward (the store was changed under the running game).
    void Reload_Stored();

private:
    void Load();
    void Save() const;
    void Paint(size_t day, DailyRewardState state, size_t color);
};
