#include <gtest/gtest.h>

#include "app/driver/ArcadeBot.h"
#include "arcade/ArcadeFixture.h"
#include "engine/data/RandomGenerator.h"
#include "engine/graphics/Highlight.h"

namespace {

using T = ARCADETILE_TYPE;

class Swaps : public ArcadeFixture {
protected:
    ArcadeBot::Grid Grid() {
        ArcadeBot::Grid g;
        for (int i = 0; i < kArcadeCells; ++i)
            g[static_cast<size_t>(i)] = KindAt(i % kArcadeColumns, i / kArcadeColumns);
        return g;
    }
    size_t Released() { return Arcade().goldObjs.size(); }
    int Empty() {
        int n = 0;
        for (int i = 0; i < kArcadeCells; ++i)
            n += KindAt(i % kArcadeColumns, i / kArcadeColumns) == T::NONE ? 1 : 0;
        return n;
    }
};

TEST_F(Swaps, ALineOfThreeReleasesSixACrossOfFiveTenAndASwapWithoutALineGoesBack) {
    ASSERT_TRUE(StartArcade(3));
    ASSERT_TRUE(Pour());
    PaintPlain();
    eng::RandomGenerator rng(1);
    ASSERT_LT(ArcadeBot::BestSwap(Grid(), rng).a, 0);  // the plain grid offers nothing
    // A line along the bottom row: white, white, (plain), white; the last one is dragged left.
    Paint(0, 7, T::WHITE), Paint(1, 7, T::WHITE), Paint(3, 7, T::WHITE);
    // A cross: two whites left of (4, 3) and two below it; the white right of it is dragged in.
    Paint(2, 3, T::WHITE), Paint(3, 3, T::WHITE), Paint(4, 4, T::WHITE), Paint(4, 5, T::WHITE),
        Paint(5, 3, T::WHITE);
    const struct {
        int x1, y1, x2, y2;
        size_t released;
        int emptied;
    } cases[] = {
        {3, 7, 2, 7, 6, 3}, {5, 3, 4, 3, 10, 5}, {7, 0, 8, 0, 0, 0},  // plain tiles: there and back
        {0, 0, 1, 1, 0, 0},                                           // a diagonal is no neighbour
        {0, 1, 0, 3, 0, 0},                                           // nor is a tile two rows away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        const size_t before = Released();
        const int empty = Empty();
        const T a = KindAt(c.x1, c.y1), b = KindAt(c.x2, c.y2);
        Drag(c.x1, c.y1, c.x2, c.y2);
        RunSeconds(0.6);
        EXPECT_EQ(Released() - before, c.released);
        EXPECT_EQ(Empty() - empty, c.emptied);
        if (c.released == 0) {
            EXPECT_EQ(KindAt(c.x1, c.y1), a);
            EXPECT_EQ(KindAt(c.x2, c.y2), b);
            EXPECT_EQ(TileAt(c.x1, c.y1)->Position(), Arcade().CellPosition(ArcadeCell(c.x1, c.y1)));
        }
        for (const ArcadeTile* t : Arcade().tileObjs) EXPECT_EQ(t->state, ARCADETILE_STATE::NORMAL);
    }
    // What stays: the mover stands in its partner's cell, the partner in the mover's.
    EXPECT_EQ(KindAt(3, 7), static_cast<T>((2 + 14) % 3));
    EXPECT_EQ(Arcade().tileObjs.size(), 72u);
    for (const auto& [cell, tile] : Arcade().tileDict) {
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->coord, cell);
        EXPECT_EQ(KindAt(static_cast<int>(cell.x), static_cast<int>(cell.y)), tile->type);
    }
}

TEST_F(Swaps, APressAloneHighlightsOnlyWhileHeldAndAPressOffTheGridDoesNothing) {
    ASSERT_TRUE(StartArcade(2));
    ArcadeTile& tile = *TileAt(4, 4);
    GetInput().FeedPointerDown(CellPoint(4, 4));
    Step();
    EXPECT_EQ(tile.state, ARCADETILE_STATE::HIGHLIGHT);
    EXPECT_TRUE(tile.highlightCom->Enabled());
    GetInput().FeedPointerUp(CellPoint(4, 4));
    Step();
    EXPECT_EQ(tile.state, ARCADETILE_STATE::NORMAL);
    EXPECT_FALSE(tile.highlightCom->Enabled());
    // Over the machine, above the grid.
    const size_t released = Arcade().goldObjs.size();
    Tap(CellPoint(4, 0) + eng::Vec2(0, 300));
    RunSeconds(0.5);
    for (const ArcadeTile* t : Arcade().tileObjs) EXPECT_EQ(t->state, ARCADETILE_STATE::NORMAL);
    EXPECT_EQ(Arcade().tileObjs.size(), 80u);
    EXPECT_GE(Arcade().goldObjs.size(), released);  // only the pour goes on
}

TEST_F(Swaps, RemoveRandomSweepsFromTheTopRightCornerAndReleasesNothing) {
    ASSERT_TRUE(StartArcade(2));
    ASSERT_TRUE(Pour());
    const size_t poured = Arcade().goldObjs.size();
    errors.clear();
    const std::vector<ArcadeCell> order = {{9, 0}, {8, 0}, {8, 1}, {9, 1}, {7, 0},
                                           {7, 1}, {7, 2}, {8, 2}, {9, 2}, {6, 0}};
    Arcade().RemoveRandom(5);
    RunSeconds(0.4);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(KindAt(static_cast<int>(order[i].x), static_cast<int>(order[i].y)) == T::NONE, i < 5)
            << ArcadeCellText(order[i]);
    Arcade().RemoveRandom(10);
    RunSeconds(0.4);
    for (const ArcadeCell& c : order)
        EXPECT_EQ(KindAt(static_cast<int>(c.x), static_cast<int>(c.y)), T::NONE);
    EXPECT_EQ(Arcade().tileObjs.size(), 65u);  // the next five came from further along the sweep
    // Fewer tiles than asked for: all of them go.
    Arcade().RemoveRandom(62);
    RunSeconds(0.4);
    ASSERT_EQ(Arcade().tileObjs.size(), 3u);
    Arcade().RemoveRandom(10);
    RunSeconds(0.4);
    EXPECT_TRUE(Arcade().tileObjs.empty());
    EXPECT_TRUE(Arcade().tileDict.empty());
    EXPECT_EQ(Arcade().goldObjs.size(), poured);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Swaps, ATileBackFromThePoolStandsAtItsFullSizeWithAFreshOutline) {
    ASSERT_TRUE(StartArcade(2));
    ArcadeTile* tile = TileAt(9, 0);
    const eng::Vec3 scale = tile->scaleBase;
    ASSERT_NE(scale, eng::Vec3(0));
    Arcade().RemoveRandom(1);
    RunSeconds(0.4);
    EXPECT_FALSE(tile->GameObject().ActiveSelf());
    EXPECT_EQ(tile->highlightCom, nullptr);
    // The next level takes the tiles from the pool again.
    Game().Arcade_Ready();
    ASSERT_TRUE(
        RunUntil([this] { return Arcade().tileObjs.size() == 80u && !Game().transition->Running(); }, 5));
    ASSERT_TRUE(tile->GameObject().ActiveSelf());
    EXPECT_EQ(tile->GetTransform().LocalScale(), scale);
    ASSERT_NE(tile->highlightCom, nullptr);
    EXPECT_FALSE(tile->highlightCom->Enabled());
    EXPECT_EQ(tile->state, ARCADETILE_STATE::NORMAL);
}

}  // namespace
