/*
 * Checks how the arcade sets a level up: the time and counts worked out from the level and the
 * falling object, and the types that fill the ten by eight grid. The counts come from a static
 * function and need no scene. The grid tests share a fixture that joins a driver to a type map;
 * they set the arcade level first, then call Get_TileTypes and read its flat list row by row.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/arcade/ArcadeCoord.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTypesData.h"
#include "game/flow/DataMgr.h"
#include "support/SceneFixture.h"

namespace {

using F = Arcade_FallType;

// Time starts at 60 and drops ten seconds a level down to 30. The target is 50 plus ten a level,
// capped at 100 for stones and 200 for ingots: ingots at level 15 reach 50 + 150 = 200, and level
// 40 stays there. Levels of 0 and below give 60 seconds and 50. The two integer limits would
// overflow if the sum were done before the level is bounded.
TEST(ArcadeLevels, TimeAndTargetsFollowTheArcadeLevelAndTheFallingObject) {
    const struct {
        int level;
        F fall;
        float timer;
        int fallCount, collectCount;
    } cases[] = {
        {1, F::随机石块, 60, 160, 60},
        {2, F::随机石块, 50, 160, 70},
        {3, F::随机石块, 40, 160, 80},
        {4, F::随机石块, 30, 160, 90},
        {5, F::随机石块, 30, 160, 100},
        {7, F::随机石块, 30, 160, 100},
        {1, F::金元宝, 60, 260, 60},
        {10, F::金元宝, 30, 260, 150},
        {15, F::金元宝, 30, 260, 200},
        {40, F::金元宝, 30, 260, 200},
        {0, F::随机石块, 60, 160, 50},
        {-3, F::金元宝, 60, 260, 50},
        {INT32_MAX, F::随机石块, 30, 160, 100},
        {INT32_MIN, F::金元宝, 60, 260, 50},
    };
    for (const auto& c : cases) {
        // 200 and 100 are the counts held before; no row expects a pour of 200, so one left
        // unchanged fails.
        const ArcadeMgr::Params p = ArcadeMgr::LevelParams(c.level, c.fall, 200, 100);
        EXPECT_EQ(p.timer, c.timer) << c.level;
        EXPECT_EQ(p.fallCount, c.fallCount) << c.level;
        EXPECT_EQ(p.collectCount, c.collectCount) << c.level;
    }
    // Any other falling object keeps the counts it had.
    const ArcadeMgr::Params odd = ArcadeMgr::LevelParams(3, static_cast<F>(5), 200, 100);
    EXPECT_EQ(odd.timer, 40);
    EXPECT_EQ(odd.fallCount, 200);
    EXPECT_EQ(odd.collectCount, 100);
}

// The driver and its type map on a world of their own, on a fresh device.
class Fill : public SceneFixture {
protected:
    Fill() {
        DataMgr::ResetForLaunch();
        eng::SceneObject& o = world->CreateObject("ArcadeMgr");
        coords = o.AddComponent<ArcadeCoord>();
        mgr = o.AddComponent<ArcadeMgr>();
        mgr->coords = coords;
        Step();
    }
    // The body runs before the members are destroyed, so the scoped store still exists during this
    // reset.
    ~Fill() override { DataMgr::ResetForLaunch(); }

    // Looks back only, left and up, so a line is found at its third cell; the guards on 2 keep the
    // reads inside the grid.
    static bool NoThreeInALine(const std::vector<ARCADETILE_TYPE>& t) {
        const auto at = [&](int x, int y) { return t[static_cast<size_t>(y * kArcadeColumns + x)]; };
        for (int y = 0; y < kArcadeRows; ++y)
            for (int x = 0; x < kArcadeColumns; ++x) {
                if (x >= 2 && at(x, y) == at(x - 1, y) && at(x, y) == at(x - 2, y)) return false;
                if (y >= 2 && at(x, y) == at(x, y - 1) && at(x, y) == at(x, y - 2)) return false;
            }
        return true;
    }

    eng::ScopedPrefStore store;
    ArcadeCoord* coords = nullptr;
    ArcadeMgr* mgr = nullptr;
};

TEST_F(Fill, TheFirstLevelIsTheShippedLayoutAndTheMapHoldsItToo) {
    ASSERT_TRUE(mgr->guideData.has_value());
    DataMgr::SetArcadeLevel(1);
    const std::vector<ARCADETILE_TYPE> types = mgr->Get_TileTypes();
    EXPECT_EQ(types, mgr->guideData->types);
    for (int i = 0; i < kArcadeCells; ++i)
        EXPECT_EQ(coords->GetParam(ArcadeCell(i % kArcadeColumns, i / kArcadeColumns)),
                  types[static_cast<size_t>(i)]);
    // The layout can make a line at the guide's tile, and the shipped file breaks no rule.
    EXPECT_TRUE(ArcadeTypesData::Check(*mgr->guideData, "ArcadeTypes.json").empty());
}

TEST_F(Fill, LaterLevelsAndAFirstLevelWithoutItsLayoutNeverStartWithThreeInALine) {
    std::set<std::vector<ARCADETILE_TYPE>> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        eng::Random::Seed(seed);
        // Levels 2 to 10, never 1, which would return the fixed layout.
        DataMgr::SetArcadeLevel(2 + static_cast<int>(seed % 9));
        const std::vector<ARCADETILE_TYPE> types = mgr->Get_TileTypes();
        // Must come before the line check, which indexes all 80 cells without a bounds test.
        ASSERT_EQ(types.size(), 80u);
        ASSERT_TRUE(NoThreeInALine(types)) << "seed " << seed;
        for (ARCADETILE_TYPE t : types) ASSERT_TRUE(IsArcadeKind(static_cast<int>(t)));
        seen.insert(types);
    }
    EXPECT_EQ(seen.size(), 300u);  // every seed a grid of its own
    mgr->guideData.reset();
    DataMgr::SetArcadeLevel(1);
    EXPECT_TRUE(NoThreeInALine(mgr->Get_TileTypes()));
}

}  // namespace
