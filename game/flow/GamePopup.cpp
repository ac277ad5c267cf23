/*
 * Gives a dialog identifier's name as text by indexing a table with its enum value, or UNKNOWN and
 * the number when out of range.
 */
#include "game/flow/GamePopup.h"

#include <array>

namespace {
// Entries stand in the order of the enum's values; the extra last slot serves NONE = 24.
constexpr std::array<const char*, kGamePopupCount + 1> kNames = {
    "SETTING",        "TIMEGIFT",   "GIFT_1",     "GIFT_2",   "MISSION", "SHOP",       "LEVELRANK",
    "RULE",           "PROP",       "LVUP",       "SELECTED", "RESULT",  "TIMERANK",   "INSTALLED",
    "COMMONUSE",      "VITALITY",   "FIRSTGIFT",  "DAILY",    "BOX",     "ARCADERULE", "ARCADERESULT",
    "ARCADESELECTED", "ARCADEMODE", "ARCADEPROP", "NONE"};
}

std::string GamePopupName(GAME_POPUP p) {
    const int v = static_cast<int>(p);
    if (v >= 0 && v <= kGamePopupCount) return kNames[static_cast<size_t>(v)];
    return "UNKNOWN(" + std::to_string(v) + ")";
}
