#pragma once

#include <string>

// One generated row of a rank list: the player's own or a neighbour's.
struct RankInfo {
    bool player = false;
    int rank = 1;
    std::string name = "玩家名称";
    int time = 0;   // seconds; score list only
    int value = 0;  // levels cleared in the level list, score in the score list
};
