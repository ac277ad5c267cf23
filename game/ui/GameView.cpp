/*
 * Maps a view value to a readable name.
 */
#include "game/ui/GameView.h"

std::string GameViewName(GAME_VIEW v) {
    switch (v) {
        case GAME_VIEW::LOADING:
            return "LOADING";
        case GAME_VIEW::MENU:
            return "MENU";
        case GAME_VIEW::CHALLENGE:
            return "CHALLENGE";
        case GAME_VIEW::GAME:
            return "GAME";
        case GAME_VIEW::ARCADE:
            return "ARCADE";
    }
    // Reached by a number outside the enum, so 7 gives UNKNOWN(7).
    return "UNKNOWN(" + std::to_string(static_cast<int>(v)) + ")";
}
