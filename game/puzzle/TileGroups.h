/*
 * Plain value types for the tile data: rules holds the tables that melds are tested against,
 * groups the pools that deals draw from.
 */
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/TileTypes.h"

// The tile-groups resource "TileGroups": partner tables of the meld test and the dealing pools.
// Enumerations are stored as their integer values.

struct Group_Chi {
    TILE_TYPE type_1 = TILE_TYPE::BAM_1;
    TILE_TYPE type_2 = TILE_TYPE::BAM_1;
};

struct Group_Peng {
    TILE_TYPE type_1 = TILE_TYPE::BAM_1;
    TILE_TYPE type_2 = TILE_TYPE::BAM_1;
};

struct Group_Gang {
    TILE_TYPE type_1 = TILE_TYPE::BAM_1;
    TILE_TYPE type_2 = TILE_TYPE::BAM_1;
};

// The check in TileGroupsData expects all three types to be equal, as it does both types of a
// Group_Gang.
struct Group_Kezi {
    TILE_TYPE type_1 = TILE_TYPE::BAM_1;
    TILE_TYPE type_2 = TILE_TYPE::BAM_1;
    TILE_TYPE type_3 = TILE_TYPE::BAM_1;
};

struct Group_Guide {
    Group_Chi chi;
    Group_Peng peng;
    Group_Kezi kezi;
    Group_Gang gang;
};

struct Group_Rules {
    std::string name;
    std::vector<Group_Chi> chi;
    std::vector<Group_Peng> peng;
    std::vector<Group_Gang> gang;
    std::vector<Group_Kezi> kezi;
};

// Rules with CHI deal from either the 1 or the 2 lists of a kind; peng_c0 joins both choices,
// kezi_d0 neither.
struct Group_Groups {
    std::string name;
    Group_Guide guide;
    std::vector<Group_Chi> chi_a1, chi_a2, chi_b1, chi_b2;
    std::vector<Group_Peng> peng_c0, peng_c1, peng_c2;
    std::vector<Group_Gang> gang;
    std::vector<Group_Kezi> kezi_d0, kezi_d1, kezi_d2;
};

struct Tile_Groups {
    Group_Rules rules;
    Group_Groups groups;
};
