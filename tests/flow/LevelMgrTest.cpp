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
        boxes = world->CreateObject("BoxMgr").AddComponent<BoxMgr>();
        mgr = world->CreateObject("LevelMgr").AddComponent<LevelMgr>();
    }
    LevelMgr* Reload() {
        world->Destroy(&mgr->GameObject());
        Step();
        mgr = world->CreateObject("LevelMgr").AddComponent<LevelMgr>();
        return mgr;
    }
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
    EXPECT_EQ((std::vector<int>{r.level, r.rank, r.time, r.stars}), (std::vector<int>{3, 1, 95, 2}));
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
    EXPECT_EQ(box, (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(mgr->completed.data.size(), 1u);
}

TEST_F(Records, SurviveARestartAndBlankForUnplayedLevels) {
    mgr->Set_LevelCompleted(4, 130, 3);
    mgr->AddRewardDate(5);
    mgr->AddRewardDate(5);
    Reload();
    EXPECT_EQ(mgr->Get_LevelCompleted(4).rank, LevelMgr::RankOf(130));
    const Level_Completed blank = mgr->Get_LevelCompleted(9);
    EXPECT_EQ((std::vector<int>{blank.stars, blank.time, blank.rank}), (std::vector<int>{3, 0, 0}));
    EXPECT_TRUE(LevelMgr::RewardRevived(5));
    EXPECT_FALSE(LevelMgr::RewardRevived(10));
    EXPECT_EQ(store.Store().GetString("LevelRewardData", ""), "{\"datas\":[5]}");
}

TEST_F(Records, CorruptStoredRecordGivesEmptyRecordAndKeepsTheRest) {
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
    EXPECT_EQ(mgr->Get_LevelCompleted(2).time, 50);
}

TEST_F(Records, ShippedCatalogPassesItsChecks) {
    EXPECT_EQ(mgr->levels.size(), 19u);
    EXPECT_GE(mgr->matching_Levels.size(), 8u);
    EXPECT_EQ(mgr->matching_Data.types.size(), mgr->matching_Levels.size());
    EXPECT_TRUE(LevelCatalogCheck::Check(mgr->levels, mgr->matching_Levels, mgr->matching_Data).empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(LevelCatalog, BreaksAreNamedByFileAndEntry) {
    std::vector<Level_Data> rows(18);
    for (auto& r : rows) r = {"", 0, 0, 4, 4, 100, 0, false, 0, false, RULE_TYPE::CHI_PENG};
    rows[2].groups_Lv1 = 9;  // CHI_PENG cannot repeat
    rows[5].matching = true;
    rows[5].matching_Type = 7;
    std::vector<Matching_Level> layouts = {{"a", 2, 4}};
    Matching_Data points;
    points.types.push_back({"a", std::vector<eng::Vec3>(11)});
    const auto problems = LevelCatalogCheck::Check(rows, layouts, points);
    const auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("18 level rows"));
    EXPECT_TRUE(has("level 3: CHI_PENG cannot repeat"));
    EXPECT_TRUE(has("level 6: special layout 7 missing"));
    EXPECT_TRUE(has("MatchTypes.json: layout 0 has 11 points for 12 tiles"));
}

}  // namespace
