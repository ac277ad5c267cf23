#pragma once

#include <cstdint>
#include <string>

// The top-level views of the screen canvas.
enum class GAME_VIEW : int32_t { LOADING = 0, MENU = 1, CHALLENGE = 2, GAME = 3, ARCADE = 4 };

inline constexpr int kGameViewCount = 5;

std::string GameViewName(GAME_VIEW v);
