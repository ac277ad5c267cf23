#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

// The stored progress of the daily missions and the achievements, as JSON under "MissionReceiveData".
struct MissionReceiveInfo {
    static constexpr const char* kKey = "MissionReceiveData";
    static constexpr size_t kDaily = 3;
    static constexpr size_t kAchievements = 2;

    std::string daily_Date;                   // the day the daily progress belongs to (short date)
    std::vector<int> daily_Desc{1, 0, 0};     // progress of each daily mission
    std::vector<int> daily_Target{1, 5, 1};   // never changed by the game
    std::vector<int> daily_Data{0, 0, 0};     // 1: claimed today
    std::vector<int> achievement_data{1, 1};  // level of each achievement; its target is level × 10

    // The highest achievement level whose target still fits an int.
    static constexpr int kMaxLevel = 214748364;

    // Reads a stored record: malformed text gives the defaults, and an array of the wrong length or a
    // value out of range is put right; each with one error line naming the field.
    static MissionReceiveInfo FromJson(std::string_view text);
    // Puts the arrays to their lengths and the values in range; false when anything had to change.
    bool Mend();
};
MH_RECORD(MissionReceiveInfo, daily_Date, daily_Desc, daily_Target, daily_Data, achievement_data)
