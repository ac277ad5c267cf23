/*
 * Checks what GameMgr::SetUpLevel picks for a level: rule type, kinds, groups, inverses, time,
 * special layout and whether a box reward is on offer. The fixture's own SetUpLevel sets the level
 * number and mode, then runs the game's setup. The tests compare the resulting fields with
 * LevelMgr's rows or with fixed numbers. Several tests change LevelMgr's tables, the paid rewards
 * or the mode on the way, so the order of steps inside a test matters. A separate table covers the
 * clock text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/LevelMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

struct TimeCase {
    int seconds;
    const char* text;
};

class TimeFormat : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormat, MinutesAndSeconds) {
    EXPECT_EQ(GameMgr::GetTimeFormat(GetParam().seconds), GetParam().text);
}

// Both parts are padded to two digits: 425 s is 7 minutes and 5 seconds, so "07:05". The largest
// value tried, 3599, stays just under an hour.
INSTANTIATE_TEST_SUITE_P(GameMgr, TimeFormat,
                         ::testing::Values(TimeCase{5, "00:05"}, TimeCase{59, "00:59"},
                                           TimeCase{425, "07:05"}, TimeCase{600, "10:00"},
                                           TimeCase{720, "12:00"}, TimeCase{3599, "59:59"},
                                           TimeCase{0, "00:00"}));

class Setup : public GameSceneFixture {
protected:
    void SetUp() override { Step(); }
    // Matching is static and cleared first, so a true afterwards must come from the setup. The
    // result is the same object that Game() returns: check one level's fields before setting up
    // the next, which overwrites them.
    GameMgr& SetUpLevel(int level, bool retry = false) {
        DataMgr::SetLevel(level);
        Game().mode = GAME_MODE::LEVEL;
        GameMgr::Matching = false;
        Game().SetUpLevel(retry);
        return Game();
    }
};

TEST_F(Setup, AuthoredRowsComeFromTheLevelTable) {
    // The first and the last of the 19 authored rows; from level 20 on, levels are generated.
    for (int level : {1, 19}) {
        const Level_Data& row = *LevelMgr::Instance->Row(level);
        GameMgr& g = SetUpLevel(level);
        EXPECT_EQ(g.type, row.type) << level;
        EXPECT_EQ(g.kinds, row.kinds_Lv1);
        EXPECT_EQ(g.groups, row.groups_Lv1);
        EXPECT_EQ(g.inverses, row.inverses_Lv1);
        EXPECT_FLOAT_EQ(g.timer, static_cast<float>(row.timer_Lv1));
        EXPECT_FALSE(GameMgr::Matching);
    }
}

TEST_F(Setup, AuthoredSpecialLayoutTakesItsSizeAndFixedTime) {
    const Level_Data& row = *LevelMgr::Instance->Row(4);
    // The test stops here if the row has no special layout, as its matching_Type would then be no
    // sound index into matching_Levels below.
    ASSERT_TRUE(row.matching);
    GameMgr& g = SetUpLevel(4);
    EXPECT_EQ(g.type, RULE_TYPE::MATCHING);
    EXPECT_EQ(g.matching_Type, row.matching_Type);
    // The size comes from the layout's entry, not from the row's own groups_Lv1.
    EXPECT_EQ(g.groups, LevelMgr::Instance->matching_Levels[static_cast<size_t>(row.matching_Type)].groups);
    EXPECT_EQ(g.inverses, 0);
    EXPECT_FLOAT_EQ(g.timer, 690);
    EXPECT_TRUE(GameMgr::Matching);
}

TEST_F(Setup, GeneratedLevels) {
    const int n = static_cast<int>(LevelMgr::Instance->matching_Levels.size());
    GameMgr& g20 = SetUpLevel(20);
    EXPECT_EQ(g20.type, RULE_TYPE::MATCHING);
    // The layout index fits level / 5 - 1, wrapped at the number of layouts: level 20 gives 3 and
    // level 25 gives 4. The wrap keeps the index valid however high the level climbs.
    EXPECT_EQ(g20.matching_Type, 3 % n);
    EXPECT_FLOAT_EQ(g20.timer, 690);
    EXPECT_TRUE(GameMgr::BoxReward);

    GameMgr& g21 = SetUpLevel(21);
    EXPECT_EQ(g21.type, RULE_TYPE::CHI_PENG_GANG_KEZI);
    EXPECT_EQ(g21.kinds, 60);
    EXPECT_EQ(g21.groups, 120);
    EXPECT_EQ(g21.inverses, 15);
    EXPECT_FLOAT_EQ(g21.timer, 720);
    EXPECT_FALSE(GameMgr::BoxReward);

    EXPECT_EQ(SetUpLevel(25).matching_Type, 4 % n);
    Game().matching_Type = 6;  // as if another layout had been chosen at the first start
    // A retry must replay the layout the player already had, so the 6 stays. A normal start works
    // the index out again from the level.
    EXPECT_EQ(SetUpLevel(25, true).matching_Type, 6);
    EXPECT_EQ(SetUpLevel(25, false).matching_Type, 4 % n);
}

// Without a usable layout (or a row at all) a level would wait for a deal that never comes.
TEST_F(Setup, ALevelThatCannotBeLaidOutIsGeneratedInstead) {
    LevelMgr& lm = *LevelMgr::Instance;
    const struct {
        const char* name;
        int level;
        // A std::function, because these lambdas capture lm and so cannot be plain function
        // pointers. Rows are found at level - 1: level 4 is levels[3], and cutting the table to 10
        // rows leaves level 15 without one.
        std::function<void()> breakIt;
    } cases[] = {
        {"authored row names a missing layout", 4, [&] { lm.levels[3].matching_Type = 99; }},
        {"authored layout lost its points", 8,
         [&] { lm.matching_Data.types[static_cast<size_t>(lm.levels[7].matching_Type)].points.clear(); }},
        {"generated level reaches an emptied layout", 20, [&] { lm.matching_Data.types[3].points.clear(); }},
        {"no row for an authored level", 15, [&] { lm.levels.resize(10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases edit shared tables, so the catalog is loaded afresh to undo the previous
        // case's damage. This has to come before breakIt, or the damage under test would be undone
        // as well.
        lm.LoadCatalog();
        lm.Init();
        c.breakIt();
        GameMgr& g = SetUpLevel(c.level);
        // These are the same settings an ordinary generated level such as 21 gets, whichever way
        // the layout or the row was lost.
        EXPECT_EQ(g.type, RULE_TYPE::CHI_PENG_GANG_KEZI);
        EXPECT_EQ(g.kinds, 60);
        EXPECT_EQ(g.groups, 120);
        EXPECT_FLOAT_EQ(g.timer, 720);
        EXPECT_FALSE(GameMgr::Matching);
    }
}

TEST_F(Setup, BoxRewardsArePaidOnce) {
    SetUpLevel(20);
    EXPECT_TRUE(GameMgr::BoxReward);
    // The paid reward is remembered by level number: level 20 stops offering its box, while level
    // 25 still has one.
    LevelMgr::Instance->AddRewardDate(20);
    SetUpLevel(20);
    EXPECT_FALSE(GameMgr::BoxReward);
    SetUpLevel(25);
    EXPECT_TRUE(GameMgr::BoxReward);
    SetUpLevel(2);
    EXPECT_EQ(GameMgr::BoxReward, LevelMgr::Instance->Row(2)->box_Reward);
    Game().mode = GAME_MODE::CHALLENGE;
    // The current level is still the 2 set above. Marking it as paid shows that a challenge offers
    // its box whatever the level rewards say.
    LevelMgr::Instance->AddRewardDate(DataMgr::Level());
    Game().SetUpLevel(false);
    EXPECT_TRUE(GameMgr::BoxReward);
}

TEST_F(Setup, ChallengeRulesCycleFromPengGang) {
    Game().mode = GAME_MODE::CHALLENGE;
    // Six rules in turn, then the first again to prove the wrap. CHI_PENG on its own is not part
    // of the cycle.
    const RULE_TYPE cycle[] = {RULE_TYPE::PENG_GANG,      RULE_TYPE::PENG_KEZI,
                               RULE_TYPE::CHI_PENG_GANG,  RULE_TYPE::CHI_PENG_KEZI,
                               RULE_TYPE::PENG_GANG_KEZI, RULE_TYPE::CHI_PENG_GANG_KEZI,
                               RULE_TYPE::PENG_GANG};
    for (RULE_TYPE expected : cycle) {
        // A setup call moves the challenge on by one rule, so a second call in this loop would
        // skip an entry. The other settings stay the same throughout.
        Game().SetUpLevel(false);
        EXPECT_EQ(Game().type, expected);
        EXPECT_EQ(Game().kinds, 45);
        EXPECT_EQ(Game().groups, 60);
        EXPECT_EQ(Game().inverses, 15);
        EXPECT_FLOAT_EQ(Game().timer, 510);
    }
}

}  // namespace
