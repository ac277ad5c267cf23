#include <gtest/gtest.h>

#include <string>

#include "arcade/ArcadeFixture.h"
#include "engine/physics/Physics.h"
#include "game/flow/AccessMgr.h"

namespace {

struct EdgeCase {
    const char* name;
    int assist;           // 0 off, 1 small, 2 large
    float pixels;         // logical pixels below the bottom edge of the grid
    bool reachesTheTile;  // the bottom tile is taken up
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// The grid's cells take the finger whole, so only a press off the grid's edge misses; tap assist takes
// it for the tile at the edge when it is near enough.
class ArcadeTapAssist : public ArcadeFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ArcadeTapAssist, APressJustOffTheGridTakesTheTileAtItsEdge) {
    const EdgeCase& c = GetParam();
    ASSERT_TRUE(StartArcade(2));
    AccessMgr::Instance->Set(ACCESS_OPTION::TAP_ASSIST, c.assist);
    const float scale = AccessMgr::Instance->canvas->ScaleFactor();
    ArcadeTile& tile = *TileAt(4, kArcadeRows - 1);
    const eng::Camera& cam = *eng::Camera::Main();
    const eng::Vec3 half(0, ArcadeMgr::kCellHeight * 0.5f, 0);
    const eng::Vec3 up = tile.Position() + half, down = tile.Position() - half;
    const eng::Vec3 edge = cam.WorldToScreenPoint(up).y < cam.WorldToScreenPoint(down).y ? up : down;
    const eng::Vec2 at = eng::Vec2(cam.WorldToScreenPoint(edge)) - eng::Vec2(0, c.pixels * scale);
    eng::RaycastHit hit;
    ASSERT_FALSE(eng::Physics::Raycast(cam.ScreenPointToRay(at), ArcadeMgr::kRayLength,
                                       1u << ArcadeMgr::kTileLayer, hit))
        << "the press must miss every cell";
    GetInput().FeedPointerDown(at);
    Step();
    EXPECT_EQ(tile.state, c.reachesTheTile ? ARCADETILE_STATE::HIGHLIGHT : ARCADETILE_STATE::NORMAL);
    GetInput().FeedPointerUp(at);
    Step();
    for (const ArcadeTile* t : Arcade().tileObjs) EXPECT_EQ(t->state, ARCADETILE_STATE::NORMAL);
}

INSTANTIATE_TEST_SUITE_P(ArcadeTapAssist, ArcadeTapAssist,
                         ::testing::Values(EdgeCase{"SmallNear", 1, 12, true},
                                           EdgeCase{"SmallFar", 1, 36, false},
                                           EdgeCase{"LargeFar", 2, 36, true}, EdgeCase{"Off", 0, 12, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
