#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

// The days whose challenge was won, each as the device culture's short date text, in the order won.
struct Challenge_Data {
    std::vector<std::string> datas;
};
MH_RECORD(Challenge_Data, datas)
