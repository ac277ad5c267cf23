/*
 * Plain value types that carry the authored levels, the layouts and the player's results between
 * JSON text and LevelMgr. The MH_RECORD line after each struct names its members, so a field added
 * to a struct has to be added to that list as well. The small wrapper structs hold a single vector
 * each, which gives the list a named key in the record.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Json.h"
#include "game/puzzle/TileTypes.h"

// The level catalogue (authored rows 1..19 and the special-layout sizes) and the player's records.

struct Level_Data {
    std::string name;
    int groups_Lv0 = 0;
    int timer_Lv0 = 0;
    int kinds_Lv1 = 0;
    int groups_Lv1 = 0;
    int timer_Lv1 = 0;
    int inverses_Lv1 = 0;
    bool matching = false;
    int matching_Type = 0;
    bool box_Reward = false;
    RULE_TYPE type = RULE_TYPE::CHI;
};
MH_RECORD(Level_Data, name, groups_Lv0, timer_Lv0, kinds_Lv1, groups_Lv1, timer_Lv1, inverses_Lv1, matching,
          matching_Type, box_Reward, type)

struct Matching_Level {
    std::string name;
    int kinds = 0;
    int groups = 0;
};
MH_RECORD(Matching_Level, name, kinds, groups)

struct Matching_Type {
    std::string name;
    // LevelMgr::LayoutUsable asks for a point for every tile the layout deals.
    std::vector<eng::Vec3> points;
};
MH_RECORD(Matching_Type, name, points)

struct Matching_Data {
    std::vector<Matching_Type> types;
};
MH_RECORD(Matching_Data, types)

// The scene data of LevelMgr, shipped as assets/levels.json.
struct Level_Catalog {
    // LevelMgr::Row takes a 1-based level number, while this vector counts from 0.
    std::vector<Level_Data> levels;
    std::vector<Matching_Level> matching_Levels;
};
MH_RECORD(Level_Catalog, levels, matching_Levels)

struct Level_Completed {
    int level = 0;
    int rank = 0;
    int time = 0;
    int stars = 3;
};
MH_RECORD(Level_Completed, level, rank, time, stars)

struct Level_CompletedData {
    std::vector<Level_Completed> data;
};
MH_RECORD(Level_CompletedData, data)

struct LevelReward_Data {
    std::vector<int> datas;
};
MH_RECORD(LevelReward_Data, datas)
