#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/LevelRecords.h"

// The level catalogue and the player's level history: authored levels, special layouts, best results
// per level and the levels whose box reward has been paid.
class LevelMgr : public eng::Component {
public:
    static LevelMgr* Instance;

    std::vector<Level_Data> levels;
    Level_CompletedData completed;
    std::vector<Matching_Level> matching_Levels;
    Matching_Data matching_Data;
    LevelReward_Data Rewards;
    std::map<int, Level_Completed*> completedDict;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    static bool RewardRevived(int level);
    void AddRewardDate(int level);
    void Init_CompletedData();
    // Reads the stored records again (the store was written from outside the game).
    void Reload_Stored();
    void Save_CompletedData();
    Level_Completed Get_LevelCompleted(int level) const;
    void Set_LevelCompleted(int level, int time, int stars);

    static int RankOf(int time);
    // Row of an authored level (1-based), a layout's deal size and points; null when missing.
    const Level_Data* Row(int level) const;
    const Matching_Level* Layout(int matchType) const;
    const std::vector<eng::Vec3>* LayoutPoints(int matchType) const;
    // The layout has a deal size and points for every tile it deals.
    bool LayoutUsable(int matchType) const;

    // Loads the catalogue from assets/levels.json and checks it; every break is logged.
    void LoadCatalog();

private:
    static Level_Completed Bounded(Level_Completed rec);
    void RebuildDict();
    // The star box gains what a new best result adds.
    static void GainStars(int stars);
};
