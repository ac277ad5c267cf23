/*
 * Works out box contents and the arcade invitation from the arguments alone; no state is kept
 * between calls.
 */
#include "game/ui/ResultRewards.h"

std::array<int, 4> ResultRewards::BoxItems(GAME_MODE mode, int level, int draw) {
    if (mode == GAME_MODE::CHALLENGE) return draw == 0 ? std::array{1, 0, 0, 1} : std::array{0, 1, 1, 0};
    switch (level) {
        case 2:
            return {2, 0, 0, 0};
        case 4:
            return {0, 2, 0, 0};
        case 6:
            return {0, 0, 2, 0};
        case 8:
            return {0, 0, 0, 2};
        default:
            return {1, 1, 1, 1};
    }
}

bool ResultRewards::InvitesArcade(GAME_MODE mode, int level, bool arcadeUnlocked, bool arcadeFirst,
                                  bool afterBox) {
    if (mode != GAME_MODE::LEVEL) return false;
    const bool firstLevel = level == 1 && !arcadeUnlocked && !(afterBox && arcadeFirst);
    // Levels 3, 6, 9 and so on invite whatever the arcade flags say; those flags matter for level
    // 1 only.
    return firstLevel || level % 3 == 0;
}
