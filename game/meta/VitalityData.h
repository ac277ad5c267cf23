#pragma once

#include <string>

#include "engine/data/Json.h"

// The stored vitality: the points and the local date and time the running regeneration interval is
// measured from (written in the device culture's default date-time text).
struct VitalityData {
    int vitality = 5;
    std::string lastTimer;
};
MH_RECORD(VitalityData, vitality, lastTimer)
