#pragma once

#include <cstdint>
#include <string>

// One identifier per dialog panel of the game scene. NONE stands for every open dialog in a close.
enum class GAME_POPUP : int32_t {
    SETTING = 0,
    TIMEGIFT = 1,
    GIFT_1 = 2,
    GIFT_2 = 3,
    MISSION = 4,
    SHOP = 5,
    LEVELRANK = 6,
    RULE = 7,
    PROP = 8,
    LVUP = 9,
    SELECTED = 10,
    RESULT = 11,
    TIMERANK = 12,
    INSTALLED = 13,
    COMMONUSE = 14,
    VITALITY = 15,
    FIRSTGIFT = 16,
    DAILY = 17,
    BOX = 18,
    ARCADERULE = 19,
    ARCADERESULT = 20,
    ARCADESELECTED = 21,
    ARCADEMODE = 22,
    ARCADEPROP = 23,
    NONE = 24,
};

inline constexpr int kGamePopupCount = 24;  // the dialogs, NONE excluded

std::string GamePopupName(GAME_POPUP p);
