/*
 * Runs TileDeal on the shipped groups and on small hand-made pools, and checks the dealt tiles,
 * the log lines and the random helpers. A deal first draws distinct groups up to the number of
 * kinds, then repeats recorded groups until the number of groups is reached; the tests cover both
 * phases and pools that run dry. temp_Chi and temp_Peng hold indexes into types_Chi and
 * types_Peng, which lets SplitsIntoMelds take a deal apart again. Where tiles are drawn the random
 * source is seeded first, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/data/Random.h"
#include "engine/data/RandomGenerator.h"
#include "game/puzzle/MeldRules.h"
#include "game/puzzle/TileDeal.h"
#include "game/puzzle/TileGroupsData.h"
#include "support/SceneFixture.h"

namespace {

using T = TILE_TYPE;

// Small pools so exhaustion and the repeat phase are easy to reach.
Tile_Groups SmallPools() {
    Tile_Groups g;
    g.rules.chi = {{T::BAM_S23, T::BAM_1}, {T::BAM_S23, T::BAM_4}};
    g.rules.peng = {{T::BAM_1, T::BAM_D1}, {T::BAM_2, T::BAM_D2}};
    // The four CHI pools are alike, and so are peng_c1 and peng_c2 below, so the counts the tests
    // expect do not depend on which of them a deal picks.
    g.groups.chi_a1 = g.groups.chi_a2 = g.groups.chi_b1 =
        g.groups.chi_b2 = {{T::BAM_S23, T::BAM_1}, {T::BAM_S23, T::BAM_4}};
    g.groups.peng_c0 = {{T::BAM_1, T::BAM_D1}};
    g.groups.peng_c1 = {{T::BAM_2, T::BAM_D2}};
    g.groups.peng_c2 = {{T::BAM_2, T::BAM_D2}};
    g.groups.gang = {{T::DOT_D1, T::DOT_D1}, {T::DOT_D2, T::DOT_D2}};
    g.groups.kezi_d0 = {{T::WIND_EAST, T::WIND_EAST, T::WIND_EAST}};
    g.groups.kezi_d1 = {{T::DOT_1, T::DOT_1, T::DOT_1}};
    g.groups.kezi_d2 = {{T::DOT_2, T::DOT_2, T::DOT_2}};
    return g;
}

// Level 5 as the default keeps clear of level 1, where SetTileGroups shortens the pools.
TileDeal::Params Params(int kinds, int groups, RULE_TYPE rule, int level = 5) {
    TileDeal::Params p;
    p.kinds = kinds;
    p.groups = groups;
    p.rule_type = rule;
    p.level = level;
    p.debug = true;
    return p;
}

// Splits a deal back into whole melds: the multiset of types must be the union of dealt groups.
bool SplitsIntoMelds(const TileDeal& d) {
    // A multiset, because the same type may be dealt many times and each copy has to be accounted
    // for.
    std::multiset<int> left;
    for (T t : d.temp_Tiles) left.insert(static_cast<int>(t));
    const auto take = [&](T t) {
        // Erases through the iterator to remove one copy; erasing by value would remove all tiles
        // of that type.
        auto it = left.find(static_cast<int>(t));
        if (it == left.end()) return false;
        left.erase(it);
        return true;
    };
    // The CHI and PENG groups must come out first. A PENG of BAM_1 and BAM_D1 uses a doubled tile,
    // which the loop below would otherwise count towards a GANG.
    for (int i : d.temp_Chi)
        if (!take(d.types_Chi[i].type_1) || !take(d.types_Chi[i].type_2)) return false;
    for (int i : d.temp_Peng)
        if (!take(d.types_Peng[i].type_1) || !take(d.types_Peng[i].type_2)) return false;
    // GANG and KEZI groups may repeat: remove whole groups of identical tiles.
    while (!left.empty()) {
        const int t = *left.begin();
        const size_t n = left.count(t);
        const bool gang = MeldRules::IsEligible(MATCH_TYPE::GANG, static_cast<T>(t));
        // Doubled tiles leave in twos and single ones in threes. Four DOT_D1 go in two passes;
        // five WIND_EAST lose three, and the two left over are fewer than a set, so the deal does
        // not split.
        const size_t size = gang ? 2 : 3;
        if (n < size) return false;
        for (size_t k = 0; k < size; ++k) left.erase(left.find(t));
    }
    return true;
}

class Deal : public SceneFixture {
protected:
    // Loaded anew for each test, after the SceneFixture base is built.
    Tile_Groups real = TileGroupsData::Load("TileGroups");
};

TEST_F(Deal, ShippedGroupsPassEveryContentRule) {
    EXPECT_TRUE(TileGroupsData::Check(real, "TileGroups.json").empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Deal, InvariantsOverManySeeds) {
    const RULE_TYPE rules[] = {RULE_TYPE::CHI_PENG,  RULE_TYPE::PENG_GANG, RULE_TYPE::CHI_PENG_GANG_KEZI,
                               RULE_TYPE::GANG_KEZI, RULE_TYPE::MATCHING,  RULE_TYPE::CHI_PENG_KEZI};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        for (RULE_TYPE rule : rules) {
            eng::Random::Seed(seed);
            TileDeal d;
            // CHI and PENG groups cannot repeat, so CHI_PENG asks for as many groups as kinds and
            // has no repeat phase. The other rules deal 30 distinct groups and then 30 repeats.
            const int kinds = rule == RULE_TYPE::CHI_PENG ? 20 : 30;
            const int groups = rule == RULE_TYPE::CHI_PENG ? 20 : 60;
            ASSERT_TRUE(d.Deal(real, Params(kinds, groups, rule)));
            ASSERT_TRUE(SplitsIntoMelds(d)) << "seed " << seed << " rule " << RuleTypeName(rule);
            // CHI and PENG groups are never dealt twice.
            EXPECT_EQ(std::set<int>(d.temp_Chi.begin(), d.temp_Chi.end()).size(), d.temp_Chi.size());
            EXPECT_EQ(std::set<int>(d.temp_Peng.begin(), d.temp_Peng.end()).size(), d.temp_Peng.size());
            // The quota of distinct groups is used up before anything repeats.
            EXPECT_EQ(d.Get_TileKinds(), std::min(kinds, groups));
            if (rule == RULE_TYPE::MATCHING) {
                // MATCHING deals KEZI alone, three tiles a group: 60 groups make 180 tiles.
                EXPECT_TRUE(d.temp_Chi.empty() && d.temp_Peng.empty() && d.temp_Gang.empty());
                EXPECT_EQ(d.temp_Tiles.size(), static_cast<size_t>(groups) * 3);
            }
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Deal, GeneratedLevelDealsInFull) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::Seed(seed);
        TileDeal d;
        // 60 kinds for 120 groups, so half of the deal comes from the repeat phase, which needs
        // something repeatable on record.
        ASSERT_TRUE(d.Deal(real, Params(60, 120, RULE_TYPE::CHI_PENG_GANG_KEZI, 21)));
        // Every one of the 120 groups added tiles: at least two each.
        EXPECT_GE(d.temp_Tiles.size(), 240u);
        EXPECT_TRUE(SplitsIntoMelds(d));
        EXPECT_TRUE(d.temp_Reusable);
    }
    // The text is part of the line logged when a kind has no further group to give; a full deal
    // must not contain it.
    EXPECT_FALSE(LoggedInfo("不可重复"));
}

TEST_F(Deal, NothingDealtBelowOne) {
    TileDeal d;
    // Either count at zero makes Deal return false and leaves no tiles behind.
    EXPECT_FALSE(d.Deal(real, Params(0, 5, RULE_TYPE::CHI)));
    EXPECT_FALSE(d.Deal(real, Params(5, 0, RULE_TYPE::CHI)));
    EXPECT_TRUE(d.temp_Tiles.empty());
}

TEST_F(Deal, ChiPengRunsOutAndSkipsWithTheLogLine) {
    eng::Random::Seed(7);
    TileDeal d;
    // Two CHI and two PENG groups exist in either set: the other six groups are skipped.
    ASSERT_TRUE(d.Deal(SmallPools(), Params(10, 10, RULE_TYPE::CHI_PENG)));
    // Two CHI and two PENG groups of two tiles each make 4 kinds and 8 tiles.
    EXPECT_EQ(d.Get_TileKinds(), 4);
    EXPECT_EQ(d.temp_Tiles.size(), 8u);
    // The line is checked in two pieces because the name of the kind stands between them.
    EXPECT_TRUE(LoggedInfo("创建异常：组合类型<"));
    EXPECT_TRUE(LoggedInfo(">不可重复"));
}

TEST_F(Deal, SingleKindGangRepeatsTheFirstGroup) {
    eng::Random::Seed(3);
    TileDeal d;
    // One distinct group and four repeats of it: five groups of two give the 10 equal tiles
    // checked below, while only one index is recorded.
    ASSERT_TRUE(d.Deal(SmallPools(), Params(1, 5, RULE_TYPE::GANG)));
    ASSERT_EQ(d.temp_TypeIndexes.size(), 1u);
    ASSERT_EQ(d.temp_Tiles.size(), 10u);
    EXPECT_TRUE(
        std::all_of(d.temp_Tiles.begin(), d.temp_Tiles.end(), [&](T t) { return t == d.temp_Tiles[0]; }));
}

TEST_F(Deal, RepeatPhaseWithNothingRecordedSkipsWithOneLine) {
    eng::Random::Seed(5);
    TileDeal d;
    // CHI never records a repeatable group: after the quota there is nothing to repeat.
    ASSERT_TRUE(d.Deal(SmallPools(), Params(1, 6, RULE_TYPE::CHI)));
    // The quota of one gives a single CHI group, two tiles.
    EXPECT_EQ(d.temp_Tiles.size(), 2u);
    // The five groups that cannot be repeated are reported together, in one line with their
    // number, not in five lines.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& l) { return l.find("跳过5个组合") != std::string::npos; }),
              1);
}

TEST_F(Deal, EmptyKeziPoolIsSkippedNotIndexed) {
    Tile_Groups g = SmallPools();
    // All three KEZI pools are emptied, so whichever of them the deal uses, MATCHING has nothing
    // to draw from.
    g.groups.kezi_d0.clear();
    g.groups.kezi_d1.clear();
    g.groups.kezi_d2.clear();
    eng::Random::Seed(9);
    TileDeal d;
    // Deal still returns true here, so its result alone does not tell whether any tile was dealt.
    ASSERT_TRUE(d.Deal(g, Params(3, 3, RULE_TYPE::MATCHING)));
    EXPECT_TRUE(d.temp_Tiles.empty());
    EXPECT_TRUE(LoggedError("跳过3个组合"));
}

// pengPool is used as the size of the GANG pool too, and kept is the size expected of both at
// level 1.
struct TrimCase {
    size_t pengPool;
    size_t kept;
};

class FirstLevelTrim : public ::testing::TestWithParam<TrimCase> {};

// A pool of 5 keeps 1 and a pool of 12 keeps 8, while 4 stays 4 and 0 stays 0, so the trim never
// empties a pool that had groups.
TEST_P(FirstLevelTrim, RemovesTheLastFourFromFiveUp) {
    Tile_Groups g;
    for (size_t i = 0; i < GetParam().pengPool; ++i) g.groups.peng_c1.push_back({T::BAM_1, T::BAM_D1});
    g.groups.gang = std::vector<Group_Gang>(GetParam().pengPool, {T::DOT_D1, T::DOT_D1});
    TileDeal d;
    d.SetTileGroups(g, RULE_TYPE::PENG, 1);
    EXPECT_EQ(d.types_Peng.size(), GetParam().kept);
    EXPECT_EQ(d.types_Gang.size(), GetParam().kept);
    // The same object is filled again for level 2. The full pool size shows that there is no trim
    // there, and that the lists are replaced and not added to.
    d.SetTileGroups(g, RULE_TYPE::PENG, 2);
    EXPECT_EQ(d.types_Peng.size(), GetParam().pengPool);
}

INSTANTIATE_TEST_SUITE_P(Deal, FirstLevelTrim,
                         ::testing::Values(TrimCase{4, 4}, TrimCase{5, 1}, TrimCase{12, 8}, TrimCase{0, 0}));

TEST(RandomSort, FirstElementAlwaysLast) {
    std::set<std::vector<T>> seen;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        eng::RandomGenerator rng(seed);
        const auto out = TileDeal::RandomSort({T::BAM_1, T::BAM_2, T::BAM_3}, rng);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out.back(), T::BAM_1);
        seen.insert(out);
    }
    // With the first element fixed at the end, the other two have just two orders. Comparing the
    // whole sets asks for both to turn up within the 100 seeds and for nothing else.
    const std::set<std::vector<T>> expected = {{T::BAM_3, T::BAM_2, T::BAM_1},
                                               {T::BAM_2, T::BAM_3, T::BAM_1}};
    EXPECT_EQ(seen, expected);
}

TEST(RandomSort, KeepsEveryElement) {
    eng::RandomGenerator rng(42);
    std::vector<T> in;
    // The remainder puts the values 0 to 19 in twice and 20 to 29 once, so a lost or doubled copy
    // shows once both lists are sorted.
    for (int i = 0; i < 50; ++i) in.push_back(static_cast<T>(i % 30));
    auto out = TileDeal::RandomSort(in, rng);
    std::sort(in.begin(), in.end());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(in, out);
    // An empty list has no first element to place and must come back empty.
    EXPECT_TRUE(TileDeal::RandomSort({}, rng).empty());
}

// allowed is the exact set expected over many draws, not just an upper bound.
struct KindCase {
    RULE_TYPE rule;
    std::vector<MATCH_TYPE> exhausted;
    std::set<MATCH_TYPE> allowed;
};

class NextKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(NextKind, DrawsOnlyFromKindsNotExhausted) {
    const auto& c = GetParam();
    TileDeal d;
    d.SetTileGroups(SmallPools(), c.rule, 5);
    for (MATCH_TYPE k : c.exhausted) {
        auto& list = k == MATCH_TYPE::CHI    ? d.temp_Chi
                     : k == MATCH_TYPE::PENG ? d.temp_Peng
                     : k == MATCH_TYPE::GANG ? d.temp_Gang
                                             : d.temp_Kezi;
        // Ten entries are more than any pool in SmallPools holds, so the kind counts as used up
        // without a deal being run.
        for (int i = 0; i < 10; ++i) list.push_back(i);
    }
    std::set<MATCH_TYPE> seen;
    eng::Random::Seed(11);
    // The set comparison below needs each allowed kind to be drawn at least once, hence the many
    // draws; the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 400; ++i) seen.insert(d.GetRandomType(c.rule));
    EXPECT_EQ(seen, c.allowed);
}

// When all kinds of a rule are used up, the draw falls back to GANG and KEZI, the repeatable ones,
// if the rule has them; CHI_PENG has neither and goes on drawing both of its own. A rule value
// outside the enum, here 42, yields CHI.
INSTANTIATE_TEST_SUITE_P(
    Deal, NextKind,
    ::testing::Values(
        KindCase{RULE_TYPE::CHI_PENG_GANG, {MATCH_TYPE::CHI}, {MATCH_TYPE::PENG, MATCH_TYPE::GANG}},
        KindCase{RULE_TYPE::CHI_GANG_KEZI, {MATCH_TYPE::GANG, MATCH_TYPE::KEZI}, {MATCH_TYPE::CHI}},
        KindCase{RULE_TYPE::CHI_PENG_GANG_KEZI,
                 {MATCH_TYPE::CHI, MATCH_TYPE::PENG, MATCH_TYPE::GANG, MATCH_TYPE::KEZI},
                 {MATCH_TYPE::GANG, MATCH_TYPE::KEZI}},
        KindCase{RULE_TYPE::CHI_PENG_GANG_KEZI,
                 {},
                 {MATCH_TYPE::CHI, MATCH_TYPE::PENG, MATCH_TYPE::GANG, MATCH_TYPE::KEZI}},
        KindCase{
            RULE_TYPE::CHI_PENG, {MATCH_TYPE::CHI, MATCH_TYPE::PENG}, {MATCH_TYPE::CHI, MATCH_TYPE::PENG}},
        KindCase{RULE_TYPE::MATCHING, {}, {MATCH_TYPE::KEZI}},
        KindCase{static_cast<RULE_TYPE>(42), {}, {MATCH_TYPE::CHI}}));

TEST(DealLog, SummaryLineNamesRuleLayoutAndCounts) {
    std::vector<std::string> lines;
    // The sink writes into the local lines by reference, so the old sink has to be put back before
    // this test returns. That is done ahead of the assertions, as a failing ASSERT leaves at once.
    auto old = eng::Log::SetSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    eng::Random::Seed(1);
    TileDeal d;
    Tile_Groups g = SmallPools();
    TileDeal::Params p = Params(2, 2, RULE_TYPE::MATCHING);
    p.matchType = 3;
    d.Deal(g, p);
    eng::Log::SetSink(std::move(old));
    ASSERT_FALSE(lines.empty());
    // The summary is the last line that Deal logs. Two KEZI groups of three tiles give the 6 at
    // its end, and the 3 is the matchType set above.
    EXPECT_EQ(lines.back(), "组合类型：<MATCHING>，特殊关卡类型：3，共2种类型，2个组合，6个麻将");
}

}  // namespace
