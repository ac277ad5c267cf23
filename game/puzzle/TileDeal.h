#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/puzzle/TileGroups.h"
#include "game/puzzle/TileTypes.h"

namespace eng {
class RandomGenerator;
}

// The deal of one level: which groups of the tile-groups pools are dealt under a rule set, with the
// quota of distinct groups and the repeat phase, and the shuffled tile list. Lives on TileMgr from one
// Create_Tiles to the next; after the pour temp_Tiles is the list of types still in play.
class TileDeal {
public:
    struct Params {
        int kinds = 0;
        int groups = 0;
        int inverses = 0;
        RULE_TYPE rule_type = RULE_TYPE::CHI_PENG_GANG_KEZI;
        int matchType = 0;
        int level = 1;       // the player's current level: level 1 deals from trimmed pools
        bool debug = false;  // development log lines
    };

    // Resets the deal state and deals the groups, unshuffled. False (and nothing dealt) when kinds or
    // groups is below 1.
    bool Deal(const Tile_Groups& source, const Params& p);

    void SetTileGroups(const Tile_Groups& source, RULE_TYPE rule, int level);
    bool GetGroupFull(MATCH_TYPE kind) const;
    MATCH_TYPE GetRandomMatchType(std::initializer_list<MATCH_TYPE> kinds) const;
    MATCH_TYPE GetRandomType(RULE_TYPE rule) const;
    int GetRandomIndex(MATCH_TYPE kind) const;
    void AddTileType(MATCH_TYPE kind, int index);
    void CheckReusable(int num);
    int Get_TileKinds() const;

    // Inserts each element at a random position before the end, so the first one always ends up last.
    static std::vector<TILE_TYPE> RandomSort(const std::vector<TILE_TYPE>& list, eng::RandomGenerator& rng);
    // The same with a generator of its own, seeded from the clock.
    static std::vector<TILE_TYPE> RandomSort(const std::vector<TILE_TYPE>& list);

    std::vector<Group_Chi> types_Chi;
    std::vector<Group_Peng> types_Peng;
    std::vector<Group_Gang> types_Gang;
    std::vector<Group_Kezi> types_Kezi;
    int type_Group = 0;
    int type_Chi = 0;
    int temp_Kinds = 0;
    bool temp_Reusable = false;
    int temp_Inverses = 0;
    int temp_MatchType = 0;
    MATCH_TYPE type_Random = MATCH_TYPE::CHI;
    std::vector<int> temp_Chi, temp_Peng, temp_Gang, temp_Kezi;
    std::vector<int> temp_TypeIndexes;
    std::vector<MATCH_TYPE> temp_Types;
    std::vector<TILE_TYPE> temp_Tiles;

private:
    void Reset(const Params& p);
    void DealGroup(RULE_TYPE rule, size_t& cursor, bool debug);
    void DealChiPeng(MATCH_TYPE kind, bool debug);
    void DealGangKezi(MATCH_TYPE kind, size_t cursor);
    std::vector<int>& Dealt(MATCH_TYPE kind);
    const std::vector<int>& Dealt(MATCH_TYPE kind) const;
    int PoolSize(MATCH_TYPE kind) const;

    int skippedEmpty_ = 0;  // groups with nothing to draw from (content error), logged once per deal
};
