#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

// Where play, the screens and the button table call managers that have not joined the game yet:
// vitality, the rank lists, the challenge calendar, the level map and the arcade mode. Each manager
// fills its hooks when it joins the scene (or takes over the call sites). Until then an empty hook does
// what the game does without that feature, and nothing is granted or charged in its name: no vitality
// is needed or spent, no rank is known, the arcade entries lead nowhere.
class MetaHooks : public eng::Component {
public:
    static MetaHooks* Instance;

    struct Vitality {                      // VitalityMgr
        std::function<bool()> check;       // CheckVitality: enough to start a level
        std::function<void()> showReward;  // ShowVitalityReward: the refill offer
        std::function<void(int)> use;      // UseVitality(n)
        std::function<void(int)> add;      // Vitality += n
    } vitality;
    struct Ranks {                                       // RankMgr
        std::function<void(int, int)> setScoreRankList;  // (whole seconds, score)
        std::function<int()> levelRankIndex, scoreRankIndex, scoreRank;
        std::function<std::string()> scoreRankTips;
    } ranks;
    struct Challenge {  // ChallengeMgr
        std::function<void()> init, addChallengeData;
    } challenge;
    struct LevelMap {  // LevelItems
        std::function<void()> updateState;
    } levelMap;
    struct Arcade {  // ArcadeMgr and the arcade moves of GameMgr
        std::function<void()> ready, goTo, revive, removeAll;
        std::function<void(bool)> result;
        std::function<void(int)> removeRandom;
    } arcade;

    void Awake() override;
    void OnDestroy() override;

    // The calls, on Instance; each says what an empty hook does.
    static bool CheckVitality();  // true
    static void ShowVitalityReward();
    static void UseVitality(int n);
    static void AddVitality(int n);
    static void SetScoreRankList(int seconds, int score);
    static int LevelRankIndex();  // 0: no entrance animation
    static int ScoreRankIndex();  // 0: no place animation
    static std::optional<int> ScoreRank();
    static std::optional<std::string> ScoreRankTips();
    static void ChallengeInit();
    static void AddChallengeData();
    static void UpdateLevelMap();
    static void Arcade_Ready();
    static void Arcade_Goto();
    static void Arcade_Revive();
    static void Arcade_Result(bool win);
    static void ArcadeRemoveRandom(int count);
    static void ArcadeRemoveAll();
};
