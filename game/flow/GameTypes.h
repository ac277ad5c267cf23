/*
 * Defines the states and modes the game moves through, and declares functions that give their
 * names as text.
 */
#pragma once

#include <cstdint>
#include <string>

enum class GAME_STATE : int32_t {
    LOADING = 0,
    MENU = 1,
    READY = 2,
    GAME = 3,
    PAUSED = 4,
    LVUP = 5,
    SELECTED = 6,
    RESULT = 7,
    POPUP = 8,
};

enum class GAME_MODE : int32_t { LEVEL = 0, CHALLENGE = 1, ARCADE = 2 };

std::string GameStateName(GAME_STATE s);
std::string GameModeName(GAME_MODE m);
