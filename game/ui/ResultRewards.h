#pragma once

#include <array>

#include "game/flow/GameTypes.h"

// What a won level pays in its box and what is offered after the result.
class ResultRewards {
public:
    // Props 1..4 of the box. `draw` (0 or 1) picks one of the two challenge boxes.
    static std::array<int, 4> BoxItems(GAME_MODE mode, int level, int draw);

    // Whether the arcade invitation follows a won level: after level 1 until the arcade has been
    // opened, and after every third level. Only the box path asks whether the build starts in the
    // arcade mode.
    static bool InvitesArcade(GAME_MODE mode, int level, bool arcadeUnlocked, bool arcadeFirst,
                              bool afterBox);
};
