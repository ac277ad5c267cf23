#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

// The stored records of the sign-in and the two boxes, as JSON under "DailyData" and "BoxData".

// The days of the current sign-in cycle on which the reward was claimed, as the device's short-date
// texts, in claim order; at most seven.
struct DailyData {
    std::vector<std::string> dates;
};
MH_RECORD(DailyData, dates)

// Progress of the level box (won levels) and of the star box (earned stars).
struct BoxData {
    int levelCount = 0;
    int starCount = 0;
};
MH_RECORD(BoxData, levelCount, starCount)
