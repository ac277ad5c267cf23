#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "game/meta/RankInfo.h"

class RankItem;

// The two leaderboards, made up on the device around the player's own row: the level list (levels
// cleared) of the menu and the score list of a won level or challenge. Neighbours get names from a
// fixed pool and values a few steps better above the player and worse below.
class RankMgr : public eng::Component {
public:
    static RankMgr* Instance;

    // 0: the list rows, 1: the player's pinned row.
    std::array<eng::SpritePtr, 2> sprites{};

    std::vector<RankItem*> levelRankItems;
    RankItem* levelPlayerItem = nullptr;
    int levelRankIndex = 0;  // 1-based row of the player in the level list

    std::vector<RankItem*> scoreRankItems;
    RankItem* scorePlayerItem = nullptr;
    int scoreRank = 0;
    int scoreRankIndex = 0;  // 1-based row of the player in the score list (1..3)

    std::vector<std::string> names = DefaultNames();
    std::vector<RankInfo> list_LevelRank;
    std::vector<std::string> list_LevelName;
    std::vector<RankInfo> list_ScoreRank;
    std::vector<std::string> list_ScoreName;
    int lastLevels = 0;  // levels cleared

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Rebuilt at start-up and whenever the unlocked level changes.
    void Set_LevelRankList();
    // A won level or challenge: the whole seconds it took and its score.
    void Set_ScoreRankList(int time, int score);
    // The score list with the player at `rank` (the time decides it in play).
    void Fill_ScoreRankList(int rank, int time, int score);
    std::string Get_ScoreRankTips() const;

    // The player's place among all players for `levels` cleared (at least 1).
    static int LevelRank(int levels);
    // The player's place in the score list for a game of `time` seconds.
    static int ScoreRank(int time);

    // A pool name not yet in `used`, which it joins.
    std::string Get_RandomName(std::vector<std::string>& used) const;
    static int Get_RandomLevels(int levels, int gap);
    static int Get_RandomTimes(int time, int gap);
    static int Get_RandomScore(int score, int gap);

    static std::vector<std::string> DefaultNames();

private:
    void AddLevelEntry(int rank, int gap, int levels);
    void AddScoreEntry(int rank, int gap, int time, int score);
};
