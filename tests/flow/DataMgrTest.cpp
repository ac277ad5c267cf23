/*
 * Checks how a player's values travel between DataMgr's static getters and setters and the
 * preference store: defaults, bounds on write and on load, caching, and the way switches and
 * tutorial stages are encoded. DataMgr's state is static and would leak from one test to the next,
 * so the fixture calls ResetForLaunch before and after each test. Tests call it again midway to
 * play out a new launch. They also look into the store directly, which tells a saved value from
 * one that is merely cached.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/data/ScopedPrefStore.h"
#include "game/flow/DataMgr.h"
#include "support/LogCapture.h"

namespace {

// A fresh device: an empty store and no caches.
class PlayerData : public ::testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so both
    // resets happen while the scoped store is in place.
    PlayerData() { DataMgr::ResetForLaunch(); }
    ~PlayerData() override { DataMgr::ResetForLaunch(); }
    eng::PrefStore& Store() { return scoped.Store(); }
    eng::ScopedPrefStore scoped;
};

TEST_F(PlayerData, FirstLaunchDefaults) {
    EXPECT_EQ(DataMgr::Level(), 1);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(DataMgr::PropCount(i), 1) << i;
    EXPECT_TRUE(DataMgr::Music());
    EXPECT_TRUE(DataMgr::Sound());
    EXPECT_TRUE(DataMgr::Vibration());
    EXPECT_TRUE(DataMgr::GameGuide_1());
    EXPECT_TRUE(DataMgr::ArcadeGuide());
    EXPECT_EQ(DataMgr::ArcadeLevel(), 1);
    EXPECT_FALSE(DataMgr::InstalledReward());
    EXPECT_FALSE(DataMgr::CommonUseReward());
    EXPECT_FALSE(DataMgr::GiftReceived());
    EXPECT_FALSE(DataMgr::FirstReceived());
    EXPECT_FALSE(DataMgr::ArcadeUnlock());
    EXPECT_EQ(DataMgr::TotalStars(), 0);
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);
    EXPECT_EQ(DataMgr::Completed_Count(), 0);
    EXPECT_EQ(DataMgr::Game_Scores(), 0);
    EXPECT_EQ(DataMgr::Level_Lv(), 0);
    EXPECT_EQ(DataMgr::GameVersion, "1.7.0");
    EXPECT_FALSE(Store().HasKey("Level"));  // reading a default writes nothing
}

// One write: after set(written), both the getter and the store entry under key must give stored.
// The members are plain function pointers, so the lambdas that pick a prop by number must not
// capture anything.
struct BoundCase {
    const char* key;
    void (*set)(int);
    int (*get)();
    int written;
    int stored;
};

class Bounds : public PlayerData, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(Bounds, CorrectedOnWriteAndStoredAtOnce) {
    const auto& c = GetParam();
    c.set(c.written);
    EXPECT_EQ(c.get(), c.stored);
    // The fallback -999 is no expected value in the table, so a setter that changed the cache
    // without saving would fail here.
    EXPECT_EQ(Store().GetInt(c.key, -999), c.stored);
}

// Only lower bounds are tried: level -3 is raised to 1, and -5 stars to 0. Values above the bound,
// such as 25 unlocks, must pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    PlayerData, Bounds,
    ::testing::Values(
        BoundCase{"Level", DataMgr::SetLevel, DataMgr::Level, 0, 1},
        BoundCase{"Level", DataMgr::SetLevel, DataMgr::Level, -3, 1},
        BoundCase{"Level", DataMgr::SetLevel, DataMgr::Level, 2, 2},
        BoundCase{"LevelUnlocks", DataMgr::SetLevel_Unlocks, DataMgr::Level_Unlocks, 1, 1},
        BoundCase{"LevelUnlocks", DataMgr::SetLevel_Unlocks, DataMgr::Level_Unlocks, 25, 25},
        BoundCase{"Prop2_Count", [](int v) { DataMgr::SetPropCount(2, v); }, DataMgr::Prop2_Count, -1, 0},
        BoundCase{"Prop4_Count", [](int v) { DataMgr::SetPropCount(4, v); }, DataMgr::Prop4_Count, 7, 7},
        BoundCase{"TotalStars", DataMgr::SetTotalStars, DataMgr::TotalStars, -5, 0},
        BoundCase{"RewardedCount", DataMgr::SetRewarded_Count, DataMgr::Rewarded_Count, -2, 0},
        BoundCase{"CompletedCount", DataMgr::SetCompleted_Count, DataMgr::Completed_Count, 3, 3},
        BoundCase{"ArcadeLevel", DataMgr::SetArcadeLevel, DataMgr::ArcadeLevel, -4, 1}));

// A value stored by an older build, another tool or a damaged sector, read at launch.
struct StoredCase {
    const char* key;
    int stored;
    int (*get)();
    int read;
};

class StoredBounds : public PlayerData, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredBounds, AreHeldToTheirBoundsOnLoadWithOneLine) {
    const auto& c = GetParam();
    // The value goes in before the first getter call. The fixture's reset has dropped the caches,
    // so that call has to load it from the store.
    Store().SetInt(c.key, c.stored);
    LogCapture log;
    EXPECT_EQ(c.get(), c.read);
    // The second read must give the corrected value again without logging it again, which is why
    // the count below stays at one.
    EXPECT_EQ(c.get(), c.read);
    // The line is found by its key and the raw value, as in "Prop3_Count: -2". A value already
    // within bounds, such as 40 unlocks, must leave no such line.
    EXPECT_EQ(log.Count(std::string(c.key) + ": " + std::to_string(c.stored)), c.stored == c.read ? 0 : 1);
}

// GiftReceived is a switch, so a stored 7 is as far out of range as a negative count: it reads as
// false and is logged. Its lambda turns the bool into the int that the table compares.
INSTANTIATE_TEST_SUITE_P(PlayerData, StoredBounds,
                         ::testing::Values(StoredCase{"LevelUnlocks", 0, DataMgr::Level_Unlocks, 1},
                                           StoredCase{"LevelUnlocks", -3, DataMgr::Level_Unlocks, 1},
                                           StoredCase{"LevelUnlocks", 40, DataMgr::Level_Unlocks, 40},
                                           StoredCase{"Level", INT_MIN, DataMgr::Level, 1},
                                           StoredCase{"Prop3_Count", -2, DataMgr::Prop3_Count, 0},
                                           StoredCase{"TotalStars", -100, DataMgr::TotalStars, 0},
                                           StoredCase{"RewardedCount", -5, DataMgr::Rewarded_Count, 0},
                                           StoredCase{"CompletedCount", INT_MIN, DataMgr::Completed_Count, 0},
                                           StoredCase{"ArcadeLevel", INT_MIN, DataMgr::ArcadeLevel, 1},
                                           StoredCase{"ArcadeLevel", 0, DataMgr::ArcadeLevel, 1},
                                           StoredCase{"GiftReceived", 7,
                                                      [] { return DataMgr::GiftReceived() ? 1 : 0; }, 0}));

TEST_F(PlayerData, CachedValuesAreReadOnceUntilTheNextLaunch) {
    EXPECT_EQ(DataMgr::Prop1_Count(), 1);
    Store().SetInt("Prop1_Count", 9);  // written behind the game's back
    EXPECT_EQ(DataMgr::Prop1_Count(), 1);
    // Dropping the cache is what lets the 9 through; until then the getter keeps answering with
    // the 1 it gave first.
    DataMgr::ResetForLaunch();
    EXPECT_EQ(DataMgr::Prop1_Count(), 9);
    Store().SetInt("Music", 0);  // uncached switches follow the store at once
    EXPECT_FALSE(DataMgr::Music());
}

TEST_F(PlayerData, BooleansAreTrueOnlyForOne) {
    // Both switches default to true when their key is missing, so false here can only come from
    // the stored number, not from the fallback.
    Store().SetInt("Sound", 2);
    EXPECT_FALSE(DataMgr::Sound());
    Store().SetInt("ArcadeGuide", 5);
    EXPECT_FALSE(DataMgr::ArcadeGuide());
    DataMgr::SetVibration(false);
    EXPECT_EQ(Store().GetInt("Vibration", -1), 0);
}

// One integer under GameGuide covers all the stages tried here: finishing stage n stores n, and
// stages above n still read true. After stage 3 is set to false the key holds 3 and stage 4 is
// still to come. Setting stage 3 back to true stores 2, the stage before it.
TEST_F(PlayerData, TutorialStageKey) {
    DataMgr::SetGameGuide_1(false);
    EXPECT_EQ(Store().GetInt("GameGuide", -1), 1);
    DataMgr::ResetForLaunch();
    EXPECT_FALSE(DataMgr::GameGuide_1());
    EXPECT_TRUE(DataMgr::GameGuide(2));
    DataMgr::SetGameGuide(3, false);
    EXPECT_EQ(Store().GetInt("GameGuide", -1), 3);
    EXPECT_TRUE(DataMgr::GameGuide(4));
    DataMgr::SetGameGuide(3, true);
    EXPECT_EQ(Store().GetInt("GameGuide", -1), 2);
}

TEST_F(PlayerData, MemoryOnlyValuesStartAtZeroEveryLaunch) {
    DataMgr::SetGame_Scores(15);
    DataMgr::SetLevel_Lv(1);
    DataMgr::ResetForLaunch();
    // These zeros come from the reset itself, as the 15 was not saved under its name for a later
    // launch to find.
    EXPECT_EQ(DataMgr::Game_Scores(), 0);
    EXPECT_EQ(DataMgr::Level_Lv(), 0);
    EXPECT_FALSE(Store().HasKey("Game_Scores"));
}

}  // namespace
