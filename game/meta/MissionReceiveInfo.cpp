/*
 * Turns the stored mission text into a record whose arrays have the expected lengths and whose
 * numbers lie in range. FromJson parses over a default record and then runs Mend, whatever the
 * parse returned. Mend fits the array lengths before it clamps the values.
 */
#include "game/meta/MissionReceiveInfo.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/data/Bounds.h"

namespace {

void Problem(const std::string& what) {
    eng::Log::Error(std::string(MissionReceiveInfo::kKey) + ": " + what);
}

// Missing entries take the defaults, extra ones go.
bool FitLength(std::vector<int>& values, const std::vector<int>& defaults, const char* field) {
    if (values.size() == defaults.size()) return true;
    Problem(std::string(field) + " has " + std::to_string(values.size()) + " entries instead of " +
            std::to_string(defaults.size()) + "; the missing ones start anew");
    const size_t kept = values.size();
    values.resize(defaults.size());
    // A stored daily_Target of {4} becomes {4, 5, 1}. After a list that was too long, kept exceeds
    // the new size and nothing is filled in.
    for (size_t i = kept; i < values.size(); ++i) values[i] = defaults[i];
    return false;
}

bool Clamp(std::vector<int>& values, int lo, int hi, const char* field) {
    bool ok = true;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string what =
            std::string(MissionReceiveInfo::kKey) + ": " + field + "[" + std::to_string(i) + "]";
        const int held = eng::ClampLoaded(values[i], lo, hi, what);
        // The comparison needs the loaded value, so it comes before the overwrite.
        ok = ok && held == values[i];
        values[i] = held;
    }
    return ok;
}

}  // namespace

MissionReceiveInfo MissionReceiveInfo::FromJson(std::string_view text) {
    MissionReceiveInfo info;
    eng::Json::TryParse(text, kKey, info);
    info.Mend();
    return info;
}

bool MissionReceiveInfo::Mend() {
    const MissionReceiveInfo fresh;
    bool ok = FitLength(daily_Desc, fresh.daily_Desc, "daily_Desc");
    // The call stands before && ok so that it runs even after an earlier failure; with ok first,
    // one bad array would leave the later ones unrepaired.
    ok = FitLength(daily_Target, fresh.daily_Target, "daily_Target") && ok;
    ok = FitLength(daily_Data, fresh.daily_Data, "daily_Data") && ok;
    ok = FitLength(achievement_data, fresh.achievement_data, "achievement_data") && ok;
    ok = Clamp(daily_Desc, 0, INT_MAX, "daily_Desc") && ok;
    // A target of 0 would make every mission done at once (and its bar divide by zero).
    ok = Clamp(daily_Target, 1, INT_MAX, "daily_Target") && ok;
    ok = Clamp(daily_Data, 0, 1, "daily_Data") && ok;
    ok = Clamp(achievement_data, 1, kMaxLevel, "achievement_data") && ok;
    return ok;
}
