#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

// Where play, the screens and the button table call managers that have not joined the game yet: the
// rank lists. The manager fills its hooks when it joins the scene (or takes over the call sites). Until
// then an empty hook does what the game does without that feature: no rank is known.
class MetaHooks : public eng::Component {
public:
    static MetaHooks* Instance;

    struct Ranks {                                       // RankMgr
        std::function<void(int, int)> setScoreRankList;  // (whole seconds, score)
        std::function<int()> levelRankIndex, scoreRankIndex, scoreRank;
        std::function<std::string()> scoreRankTips;
    } ranks;

    void Awake() override;
    void OnDestroy() override;

    // The calls, on Instance; each says what an empty hook does.
    static void SetScoreRankList(int seconds, int score);
    static int LevelRankIndex();  // 0: no entrance animation
    static int ScoreRankIndex();  // 0: no place animation
    static std::optional<int> ScoreRank();
    static std::optional<std::string> ScoreRankTips();
};
