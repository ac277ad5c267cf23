/*
 * Turns the puzzle's enum values into readable names and checks whether an integer is an
 * acceptable tile type. Tile and rule names come from tables indexed by the enum's integer value,
 * while match kinds and tile states go through switches. A value that none of these covers becomes
 * UNKNOWN(n), so the name functions return text even for a number cast from bad data.
 */
#include "game/puzzle/TileTypes.h"

namespace {

// Position is meaning here: entry 0 is BAM_1, entry 9 is BAM_D1 and entry 26 is CRAK_1, so the
// order must follow TILE_TYPE's values. Too many names fail to compile, but too few leave null
// pointers at the end, which TileTypeName would then try to turn into a string.
constexpr const char* kTileNames[kTileTypeCount] = {
    "BAM_1",        "BAM_2",        "BAM_3",        "BAM_4",          "BAM_5",        "BAM_6",
    "BAM_7",        "BAM_8",        "BAM_9",        "BAM_D1",         "BAM_D2",       "BAM_D3",
    "BAM_D4",       "BAM_D5",       "BAM_D6",       "BAM_D7",         "BAM_D8",       "BAM_D9",
    "BAM_S12",      "BAM_S23",      "BAM_S34",      "BAM_S45",        "BAM_S56",      "BAM_S67",
    "BAM_S78",      "BAM_S89",      "CRAK_1",       "CRAK_2",         "CRAK_3",       "CRAK_4",
    "CRAK_5",       "CRAK_6",       "CRAK_7",       "CRAK_8",         "CRAK_9",       "CRAK_D1",
    "CRAK_D2",      "CRAK_D3",      "CRAK_D4",      "CRAK_D5",        "CRAK_D6",      "CRAK_D7",
    "CRAK_D8",      "CRAK_D9",      "CRAK_S12",     "CRAK_S23",       "CRAK_S34",     "CRAK_S45",
    "CRAK_S56",     "CRAK_S67",     "CRAK_S78",     "CRAK_S89",       "DOT_1",        "DOT_2",
    "DOT_3",        "DOT_4",        "DOT_5",        "DOT_6",          "DOT_7",        "DOT_8",
    "DOT_9",        "DOT_D1",       "DOT_D2",       "DOT_D3",         "DOT_D4",       "DOT_D5",
    "DOT_D6",       "DOT_D7",       "DOT_D8",       "DOT_D9",         "DOT_S12",      "DOT_S23",
    "DOT_S34",      "DOT_S45",      "DOT_S56",      "DOT_S67",        "DOT_S78",      "DOT_S89",
    "FLOWER_1",     "FLOWER_2",     "FLOWER_3",     "FLOWER_4",       "FLOWER_D1",    "FLOWER_D2",
    "FLOWER_D3",    "FLOWER_D4",    "WIND_EAST",    "WIND_NORTH",     "WIND_SOUTH",   "WIND_WEST",
    "WIND_EAST_D",  "WIND_NORTH_D", "WIND_SOUTH_D", "WIND_WEST_D",    "SEASON_1",     "SEASON_2",
    "SEASON_3",     "SEASON_4",     "SEASON_D1",    "SEASON_D2",      "SEASON_D3",    "SEASON_D4",
    "DRAGON_GREEN", "DRAGON_RED",   "DRAGON_WHITE", "DRAGON_GREEN_D", "DRAGON_RED_D", "DRAGON_WHITE_D",
};

// Indexed by RULE_TYPE's value, from CHI at 0 through CHI_PENG at 4 to MATCHING at 15. The length
// is taken from the list, so the bound in RuleTypeName has to change with it.
constexpr const char* kRuleNames[] = {
    "CHI",           "PENG",          "GANG",          "KEZI",           "CHI_PENG",
    "CHI_GANG",      "CHI_KEZI",      "PENG_GANG",     "PENG_KEZI",      "GANG_KEZI",
    "CHI_PENG_GANG", "CHI_PENG_KEZI", "CHI_GANG_KEZI", "PENG_GANG_KEZI", "CHI_PENG_GANG_KEZI",
    "MATCHING"};

std::string Unknown(int value) {
    return "UNKNOWN(" + std::to_string(value) + ")";
}

}  // namespace

// Accepts 200 apart from the contiguous range, so passing this check alone does not make a value a
// legal index into kTileNames.
bool IsValidTileType(int value) {
    return (value >= 0 && value < kTileTypeCount) || value == 200;
}

std::string TileTypeName(TILE_TYPE type) {
    const int v = static_cast<int>(type);
    // Answered before the table lookup, since this type has no entry in kTileNames.
    if (v == static_cast<int>(TILE_TYPE::DRAGON_PROP)) return "DRAGON_PROP";
    return v >= 0 && v < kTileTypeCount ? kTileNames[v] : Unknown(v);
}

std::string MatchTypeName(MATCH_TYPE kind) {
    switch (kind) {
        case MATCH_TYPE::CHI:
            return "CHI";
        case MATCH_TYPE::PENG:
            return "PENG";
        case MATCH_TYPE::GANG:
            return "GANG";
        case MATCH_TYPE::KEZI:
            return "KEZI";
    }
    // Reached only by a value that matches no case; the switch has no default.
    return Unknown(static_cast<int>(kind));
}

std::string RuleTypeName(RULE_TYPE rule) {
    const int v = static_cast<int>(rule);
    // The bounds are tested before the table is read: 15 gives MATCHING, 16 gives UNKNOWN(16).
    return v >= 0 && v <= 15 ? kRuleNames[v] : Unknown(v);
}

std::string TileStateName(TILE_STATE state) {
    switch (state) {
        case TILE_STATE::NORMAL:
            return "NORMAL";
        case TILE_STATE::HIGHLIGHT:
            return "HIGHLIGHT";
        case TILE_STATE::MOVEMENT:
            return "MOVEMENT";
        case TILE_STATE::SUSPEND:
            return "SUSPEND";
        case TILE_STATE::DISABLE:
            return "DISABLE";
    }
    return Unknown(static_cast<int>(state));
}
