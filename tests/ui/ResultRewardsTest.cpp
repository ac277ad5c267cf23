/*
 * Checks two rules of ResultRewards from tables: the four item counts a box pays, and whether the
 * arcade invitation is shown. Both are called as static functions with all their inputs passed in,
 * so no world or interface is set up.
 */
#include "game/ui/ResultRewards.h"

#include <gtest/gtest.h>

namespace {

using Items = std::array<int, 4>;

// In LEVEL mode levels 2, 4, 6 and 8 pay two of one item, at index level / 2 - 1, and the rows for
// 10 and 25 pay one of each. In CHALLENGE mode the draw picks the pair: 0 gives the first and last
// item, 1 the two in between.
TEST(ResultRewards, TheBoxPaysByLevelAndTheChallengeDraw) {
    const struct {
        GAME_MODE mode;
        int level, draw;
        Items items;
    } cases[] = {
        {GAME_MODE::LEVEL, 2, 0, {2, 0, 0, 0}},     {GAME_MODE::LEVEL, 4, 1, {0, 2, 0, 0}},
        {GAME_MODE::LEVEL, 6, 0, {0, 0, 2, 0}},     {GAME_MODE::LEVEL, 8, 0, {0, 0, 0, 2}},
        {GAME_MODE::LEVEL, 10, 0, {1, 1, 1, 1}},    {GAME_MODE::LEVEL, 25, 1, {1, 1, 1, 1}},
        {GAME_MODE::CHALLENGE, 2, 0, {1, 0, 0, 1}}, {GAME_MODE::CHALLENGE, 2, 1, {0, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " level " + std::to_string(c.level));
        EXPECT_EQ(ResultRewards::BoxItems(c.mode, c.level, c.draw), c.items);
    }
}

// Level 1 invites only while not unlocked, and not when arcadeFirst and afterBox are both set.
// Levels 3 and 9 invite even when unlocked, and level 3 does so with all flags set. The CHALLENGE
// rows never invite, not even at level 3.
TEST(ResultRewards, TheArcadeInvitationFollowsLevelOneUntilOpenedAndEveryThirdLevel) {
    const struct {
        GAME_MODE mode;
        int level;
        bool unlocked, arcadeFirst, afterBox, invited;
    } cases[] = {
        {GAME_MODE::LEVEL, 1, false, false, false, true},
        {GAME_MODE::LEVEL, 1, false, true, false, true},   // without a box the build's first mode is not asked
        {GAME_MODE::LEVEL, 1, false, true, true, false},   // after a box it is
        {GAME_MODE::LEVEL, 1, false, false, true, true},
        {GAME_MODE::LEVEL, 1, true, false, false, false},
        {GAME_MODE::LEVEL, 2, false, false, false, false},
        {GAME_MODE::LEVEL, 3, true, true, true, true},
        {GAME_MODE::LEVEL, 9, true, false, false, true},
        {GAME_MODE::LEVEL, 10, false, false, true, false},
        {GAME_MODE::CHALLENGE, 3, false, false, true, false},
        {GAME_MODE::CHALLENGE, 1, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.unlocked ? " unlocked" : "") +
                     (c.arcadeFirst ? " arcade-first" : "") + (c.afterBox ? " after box" : ""));
        EXPECT_EQ(ResultRewards::InvitesArcade(c.mode, c.level, c.unlocked, c.arcadeFirst, c.afterBox), c.invited);
    }
}

}  // namespace
