/*
 * Turns the running arcade level into JSON for the driver. Take walks the cells row by row, looks
 * each up in the manager's tile dictionary and has CellScreenPoint project it through the main
 * camera.
 */
#include "app/driver/ArcadeSnapshot.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"

namespace ArcadeSnapshot {

namespace {

double Round(double v) {
    // Keeps three decimals: 1.23456 becomes 1235 / 1000 = 1.235.
    return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

eng::Vec2 CellScreenPoint(eng::World& world, const ArcadeMgr& arcade, int x, int y) {
    const eng::Camera* cam = eng::Camera::Main();
    if (!cam) return {0, 0};
    const ArcadeCell cell(x, y);
    const auto it = arcade.tileDict.find(cell);
    // A tile's own position is used, so one away from its cell is aimed at where it is; an empty
    // cell falls back to the cell's place.
    const eng::Vec3 at =
        it != arcade.tileDict.end() && it->second ? it->second->Position() : arcade.CellPosition(cell);
    const eng::Vec3 s = cam->WorldToScreenPoint(at);
    // The camera's y grows upwards, the pointer's downwards: at height 720, y 100 becomes 620.
    return {s.x, static_cast<float>(world.GetService<eng::Screen>().Height()) - s.y};
}

nlohmann::ordered_json Take(eng::World& world, const ArcadeMgr& arcade) {
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    for (int y = 0; y < kArcadeRows; ++y) {
        for (int x = 0; x < kArcadeColumns; ++x) {
            const auto it = arcade.tileDict.find(ArcadeCell(x, y));
            // A missing entry and a null one both count as empty, and still get an element, so
            // cell (x, y) stays at index y * kArcadeColumns + x.
            const ArcadeTile* tile = it != arcade.tileDict.end() ? it->second : nullptr;
            const eng::Vec2 p = CellScreenPoint(world, arcade, x, y);
            grid.push_back({{"x", x},
                            {"y", y},
                            {"type", static_cast<int>(tile ? tile->type : ARCADETILE_TYPE::NONE)},
                            {"state", ArcadeTileStateName(tile ? tile->state : ARCADETILE_STATE::DISABLE)},
                            {"sx", Round(p.x)},
                            {"sy", Round(p.y)}});
        }
    }
    const GameMgr* game = GameMgr::Instance;
    // Keys are written in this order. Without a game manager the timer reads 0, and without a
    // guide "guided" is false.
    return {{"level", DataMgr::ArcadeLevel()},
            {"timer", Round(game ? game->timer : 0)},
            {"fallCount", arcade.FallCount()},
            {"collectCount", arcade.CollectCount()},
            {"currentCount", arcade.CurrentCount()},
            {"released", arcade.goldObjs.size()},
            {"ended", ArcadeMgr::Ended},
            {"readied", ArcadeMgr::Readied},
            {"guided", arcade.guide && arcade.guide->guided},
            {"grid", std::move(grid)}};
}

}  // namespace ArcadeSnapshot
