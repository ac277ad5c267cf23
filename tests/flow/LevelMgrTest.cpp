/*
 * Checks LevelMgr's rank formula, the best results and paid rewards it keeps in the preference
 * store, and the checks that LevelCatalogCheck runs on the level tables. The Records fixture plays
 * out a restart with Reload, which replaces the manager while the store stays. Tests of damaged
 * data write JSON into the store first and reload second, so that the new manager has to load it.
 * The catalog tests need no scene: they build small tables by hand, break chosen entries and look
 * for the matching messages.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/flow/LevelCatalogCheck.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/BoxMgr.h"
#include "support/SceneFixture.h"

namespace {

struct RankCase {
    int time;
    int rank;
};

class RankFormula : public ::testing::TestWithParam<RankCase> {};

// Ranks are held to 1..99999. In the cases below, times up to 120 s give the best rank, 1, and 421
// s already reaches the ceiling. The ranks between are compared exactly, so a change in precision
// or rounding shows up.
TEST_P(RankFormula, SinglePrecisionTruncatedClamped) {
    EXPECT_EQ(LevelMgr::RankOf(GetParam().time), GetParam().rank);
}

// 420 s: 979.99994 in single precision, truncated to 979.
INSTANTIATE_TEST_SUITE_P(LevelMgr, RankFormula,
                         ::testing::Values(RankCase{0, 1}, RankCase{95, 1}, RankCase{120, 1},
                                           RankCase{121, 106}, RankCase{126, 883}, RankCase{420, 99784},
                                           RankCase{421, 99999}, RankCase{5000, 99999}));

class Records : public SceneFixture {
protected:
    Records() {
        // The star box is made first, as the wins recorded through LevelMgr pay their stars into
        // it.
        boxes = world->CreateObject("BoxMgr").AddComponent<BoxMgr>();
        mgr = world->CreateObject("LevelMgr").AddComponent<LevelMgr>();
    }
    LevelMgr* Reload() {
        world->Destroy(&mgr->GameObject());
        // A frame passes between destroying the old manager and adding the new one, so the first
        // is gone before the second starts. Pointers to the old manager are dead from here on; use
        // mgr or the returned pointer.
        Step();
        mgr = world->CreateObject("LevelMgr").AddComponent<LevelMgr>();
        return mgr;
    }
    // Built before the constructor's body runs, so both managers already find this test's store
    // when they are created.
    eng::ScopedPrefStore store;
    BoxMgr* boxes = nullptr;
    LevelMgr* mgr = nullptr;
};

// The star box gains the first win's stars, then only what a faster run adds above the record.
TEST_F(Records, BestResultsFollowTheFasterRun) {
    std::vector<int> box;
    const auto gained = [&] { box.push_back(BoxMgr::StarCount()); };
    mgr->Set_LevelCompleted(3, 95, 2);
    gained();
    Level_Completed r = mgr->Get_LevelCompleted(3);
    // Rank 1 follows from the time: 95 s is below the 120 s that still earns the best rank.
    EXPECT_EQ((std::vector<int>{r.level, r.rank, r.time, r.stars}), (std::vector<int>{3, 1, 95, 2}));
    mgr->Set_LevelCompleted(3, 95, 3);  // as fast is not faster: nothing changes
    EXPECT_EQ(mgr->Get_LevelCompleted(3).stars, 2);
    mgr->Set_LevelCompleted(3, 100, 3);  // not faster: nothing changes
    gained();
    EXPECT_EQ(mgr->Get_LevelCompleted(3).time, 95);
    mgr->Set_LevelCompleted(3, 80, 3);
    gained();
    EXPECT_EQ(mgr->Get_LevelCompleted(3).stars, 3);
    mgr->Set_LevelCompleted(3, 70, 1);  // fewer stars, still the faster run
    gained();
    r = mgr->Get_LevelCompleted(3);
    EXPECT_EQ((std::vector<int>{r.level, r.rank, r.time, r.stars}), (std::vector<int>{3, 1, 70, 1}));
    // The first win pays 2 stars and the slower run nothing. The 80 s run pays 3 - 2 = 1. The 70 s
    // run lowers the record to 1 star, but the box keeps its 3: stars once paid are not taken
    // back.
    EXPECT_EQ(box, (std::vector<int>{2, 2, 3, 3}));
    // Five results for level 3 share one entry, which is updated in place of adding another.
    EXPECT_EQ(mgr->completed.data.size(), 1u);
}

TEST_F(Records, SurviveARestartAndBlankForUnplayedLevels) {
    mgr->Set_LevelCompleted(4, 130, 3);
    mgr->AddRewardDate(5);
    // Adding the same level twice must leave a single 5 in the stored list, as the JSON checked at
    // the end shows.
    mgr->AddRewardDate(5);
    Reload();
    EXPECT_EQ(mgr->Get_LevelCompleted(4).rank, LevelMgr::RankOf(130));
    const Level_Completed blank = mgr->Get_LevelCompleted(9);
    // An unplayed level answers with 3 stars, so stars alone do not prove a win. Time and rank are
    // 0, and a recorded rank is at least 1.
    EXPECT_EQ((std::vector<int>{blank.stars, blank.time, blank.rank}), (std::vector<int>{3, 0, 0}));
    EXPECT_TRUE(LevelMgr::RewardRevived(5));
    EXPECT_FALSE(LevelMgr::RewardRevived(10));
    EXPECT_EQ(store.Store().GetString("LevelRewardData", ""), "{\"datas\":[5]}");
}

TEST_F(Records, CorruptStoredRecordGivesEmptyRecordAndKeepsTheRest) {
    // The text breaks off in the middle of an entry. The rewards sit under a key of their own and
    // must load even though this one cannot be read.
    store.Store().SetString("LevelCompletedData", "{\"data\":[{\"level\":2,\"time\":");
    store.Store().SetString("LevelRewardData", "{\"datas\":[2]}");
    Reload();
    EXPECT_TRUE(mgr->completed.data.empty());
    EXPECT_TRUE(LevelMgr::RewardRevived(2));
    EXPECT_TRUE(LoggedError("LevelCompletedData"));
}

TEST_F(Records, DuplicateStoredLevelsKeepTheFirst) {
    store.Store().SetString("LevelCompletedData",
                            "{\"data\":[{\"level\":2,\"rank\":1,\"time\":50,\"stars\":3},{\"level\":2,"
                            "\"rank\":9,\"time\":90,\"stars\":1}]}");
    Reload();
    EXPECT_EQ(mgr->completed.data.size(), 1u);
    // The 50 s entry comes first and wins; the later one with 90 s is dropped rather than merged.
    EXPECT_EQ(mgr->Get_LevelCompleted(2).time, 50);
}

TEST_F(Records, StoredValuesOutOfRangeAreHeldToTheirBounds) {
    store.Store().SetString("LevelCompletedData",
                            "{\"data\":[{\"level\":2,\"rank\":-5,\"time\":-1,\"stars\":9},"
                            "{\"level\":3,\"rank\":200000,\"time\":80,\"stars\":-2}]}");
    Reload();
    const Level_Completed a = mgr->Get_LevelCompleted(2), b = mgr->Get_LevelCompleted(3);
    // Fields are corrected one by one and the entry is kept: rank -5 becomes 1, time -1 becomes 0
    // and 9 stars become 3. In the second entry rank 200000 becomes 99999 and -2 stars become 0,
    // while the valid 80 s is left alone.
    EXPECT_EQ((std::vector<int>{a.rank, a.time, a.stars}), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ((std::vector<int>{b.rank, b.time, b.stars}), (std::vector<int>{99999, 80, 0}));
    EXPECT_TRUE(LoggedError("LevelCompletedData level 2 stars: 9 is out of range 0..3"));
}

TEST_F(Records, ADeeplyNestedRecordGivesTheEmptyRecordWithOneLine) {
    // Deep enough to exhaust the call stack of a reader that recurses without a limit, so nesting
    // has to be refused early.
    const size_t depth = 200000;
    store.Store().SetString("LevelCompletedData",
                            "{\"data\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    Reload();
    EXPECT_TRUE(mgr->completed.data.empty());
    EXPECT_TRUE(LoggedError("nested deeper than 64"));
    // The refused text must not block later saves: the next win overwrites it, and the key then
    // holds that one record.
    mgr->Set_LevelCompleted(2, 60, 3);
    EXPECT_EQ(store.Store().GetString("LevelCompletedData"),
              "{\"data\":[{\"level\":2,\"rank\":1,\"time\":60,\"stars\":3}]}");
}

TEST_F(Records, ShippedCatalogPassesItsChecks) {
    EXPECT_EQ(mgr->levels.size(), 19u);
    EXPECT_GE(mgr->matching_Levels.size(), 8u);
    // Layouts and their point lists are paired by index, so the two tables must be equally long.
    EXPECT_EQ(mgr->matching_Data.types.size(), mgr->matching_Levels.size());
    EXPECT_TRUE(LevelCatalogCheck::Check(mgr->levels, mgr->matching_Levels, mgr->matching_Data).empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(LevelCatalog, BreaksAreNamedByFileAndEntry) {
    // One row fewer than the 19 the catalog should have, which is a problem of its own beside the
    // edits below.
    std::vector<Level_Data> rows(18);
    for (auto& r : rows) r = {"", 0, 0, 4, 4, 100, 0, false, 0, false, RULE_TYPE::CHI_PENG};
    rows[2].groups_Lv1 = 9;  // CHI_PENG cannot repeat
    rows[5].matching = true;
    rows[5].matching_Type = 7;
    std::vector<Matching_Level> layouts = {{"a", 2, 4}};
    Matching_Data points;
    // Four groups of three tiles need 12 points, so this list is one short.
    points.types.push_back({"a", std::vector<eng::Vec3>(11)});
    const auto problems = LevelCatalogCheck::Check(rows, layouts, points);
    // Looks for part of a message, so the wording around it may change. The messages count levels
    // from 1 but layouts from 0: rows[2] is reported as level 3.
    const auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("18 level rows"));
    EXPECT_TRUE(has("level 3: CHI_PENG cannot repeat"));
    EXPECT_TRUE(has("level 6: special layout 7 missing"));
    EXPECT_TRUE(has("MatchTypes.json: layout 0 has 11 points for 12 tiles"));
}

// Numbers past what a level can be played with, and layouts that cannot be laid out, as loaded.
TEST(LevelCatalog, MendHoldsEveryNumberAndEmptiesUnplaceableLayouts) {
    std::vector<Level_Data> rows(
        19, Level_Data{"", 0, 0, 4, 4, 100, 0, false, 0, false, RULE_TYPE::CHI_PENG_GANG});
    rows[0].timer_Lv1 = 2147483647;
    rows[1].groups_Lv1 = 2000000000;
    rows[1].kinds_Lv1 = 2000000000;
    rows[2].kinds_Lv1 = -5;
    rows[3].type = static_cast<RULE_TYPE>(77);
    std::vector<Matching_Level> layouts = {
        {"far", 1, 1}, {"heap", 1, 1}, {"huge", 1, 2000000000}, {"ok", 1, 1}};
    Matching_Data points;
    // Three separate points, just enough for the three tiles of one group.
    const std::vector<eng::Vec3> fine = {{0, 0.35f, 0}, {0.7f, 0.35f, 0}, {1.4f, 0.35f, 0}};
    points.types = {{"far", {{0, 0, 0}, {1e30f, 0, 0}, {1, 0, 0}}},
                    {"heap", std::vector<eng::Vec3>(3, eng::Vec3(1, 1, 1))},
                    {"huge", fine},
                    {"ok", fine}};
    const auto problems = LevelCatalogCheck::Mend(rows, layouts, points);
    const auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(s) != std::string::npos; });
    };
    EXPECT_EQ(rows[0].timer_Lv1, LevelCatalogCheck::kMaxSeconds);
    EXPECT_TRUE(has("level 1 timer_Lv1: 2147483647 is out of range 1..5999; using 5999"));
    EXPECT_EQ(rows[1].groups_Lv1, LevelCatalogCheck::kMaxGroups);
    // A number below its range is raised to the lowest playable value, here from -5 to 1, just as
    // one above it is cut to the highest.
    EXPECT_EQ(rows[2].kinds_Lv1, 1);
    EXPECT_EQ(rows[3].type, RULE_TYPE::CHI_PENG_GANG_KEZI);
    // The list is emptied but its entry stays, so later layouts keep their indices. A level that
    // reaches an emptied layout is then generated without one.
    EXPECT_TRUE(points.types[0].points.empty());
    EXPECT_TRUE(has("layout 0 cannot be laid out (point 1 lies off the table)"));
    EXPECT_TRUE(points.types[1].points.empty());
    EXPECT_TRUE(has("layout 1 cannot be laid out (points 0 and 1 lie on top of each other)"));
    EXPECT_EQ(layouts[2].groups, LevelCatalogCheck::kMaxGroups);
    // The group count is held to its limit before the points are counted: 200 groups of three give
    // 600 tiles. Tripling the original two billion would not fit in a 32-bit int.
    EXPECT_TRUE(has("layout 2 has 3 points for 600 tiles"));
    EXPECT_EQ(points.types[3].points.size(), 3u);
    // The sound layout must come through with its points untouched and without a message.
    EXPECT_FALSE(has("layout 3"));
}

}  // namespace
