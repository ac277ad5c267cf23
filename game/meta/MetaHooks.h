#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/meta/BoxType.h"
#include "game/meta/Reward_Param.h"

// Where play, the screens and the button table call managers that have not joined the game yet: the
// daily reward, the reward dialogs, the gifts, the boxes and the rank lists. Each manager fills its
// hooks when it joins the scene (or takes over the call sites). Until then an empty hook does what the
// game does without that feature, and nothing is granted in its name: no dialog opens (a grant the
// caller made stands), no rank is known.
class MetaHooks : public eng::Component {
public:
    static MetaHooks* Instance;

    struct Daily {                      // DailyMgr
        std::function<bool()> due;      // DailyReward(): a sign-in reward waits
        std::function<void(bool)> get;  // GetDailyReward(doubled)
    } daily;
    struct Dialogs {                                         // RewardMgr
        std::function<void(const Reward_Param&)> showOther;  // ShowOtherReward: the plain dialog
        std::function<void(Reward_Param)> showBox;           // ShowBoxReward: the box dialog
    } dialogs;
    struct Gifts {  // GiftMgr
        int prob_G2 = 7;
        std::function<void()> checkGiftState, checkFirstState, showGift1, showGift2, action_G1, action_G2;
        std::function<void(bool)> setTimerState;
    } gifts;
    struct Boxes {                                     // BoxMgr
        std::function<void(BoxType, bool)> getReward;  // GetBoxReward(type, doubled)
        std::function<void()> levelWon;                // LevelCount + 1
        std::function<void()> update;                  // UpdateBox
        std::function<bool(BoxType)> ready;            // levelCompleted / starCompleted
    } boxes;
    struct Ranks {                                       // RankMgr
        std::function<void(int, int)> setScoreRankList;  // (whole seconds, score)
        std::function<int()> levelRankIndex, scoreRankIndex, scoreRank;
        std::function<std::string()> scoreRankTips;
    } ranks;

    void Awake() override;
    void OnDestroy() override;

    // The calls, on Instance; each says what an empty hook does.
    static bool DailyRewardDue();  // false
    static void GetDailyReward(bool doubled);
    static void ShowOtherReward(const Reward_Param& param);
    // Without the box dialog nothing is granted, and the follow-up runs as if it had been closed.
    static void ShowBoxReward(Reward_Param param);
    static int ProbG2();  // 7
    static void CheckGiftState();
    static void CheckFirstState();
    static void ShowGift_1();
    static void ShowGift_2();
    static void RunGift1Action();
    static void RunGift2Action();
    static void SetGiftTimerState(bool running);
    static void GetBoxReward(BoxType type, bool doubled);
    static void BoxLevelWon();
    static void UpdateBox();
    static bool BoxReady(BoxType type);  // false
    static void SetScoreRankList(int seconds, int score);
    static int LevelRankIndex();  // 0: no entrance animation
    static int ScoreRankIndex();  // 0: no place animation
    static std::optional<int> ScoreRank();
    static std::optional<std::string> ScoreRankTips();
};
