/*
 * Adds the arcade board to the snapshot and works out where its cells are on screen. AddArcade
 * looks up each cell in the manager's tileDict and asks ArcadeCellScreenPoint for its point.
 * Digest reads level, currentCount, released and the grid kinds from the result, so renaming those
 * keys breaks recording and replay.
 */
#include "app/driver/Snapshot.h"
#include "app/driver/SnapshotParts.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"

namespace Snapshot {

eng::Vec2 ArcadeCellScreenPoint(eng::World& world, const ArcadeMgr& arcade, int x, int y) {
    const eng::Camera* cam = eng::Camera::Main();
    // Without a main camera the answer is 0, 0, which a caller cannot tell from the top-left
    // corner.
    if (!cam) return {0, 0};
    const ArcadeCell cell(x, y);
    const auto it = arcade.tileDict.find(cell);
    // A tile that is present gives its own current position, which may differ from its cell's
    // while it moves. An entry can also hold null, so both tests are needed.
    const eng::Vec3 at =
        it != arcade.tileDict.end() && it->second ? it->second->Position() : arcade.CellPosition(cell);
    const eng::Vec3 p = cam->WorldToScreenPoint(at);
    return {p.x, static_cast<float>(world.GetService<eng::Screen>().Height()) - p.y};
}

// The grid row by row: each cell with its tile's kind, state and screen point, so a drag can be aimed;
// an empty cell is kind 4 (NONE) in state DISABLE, at the point its tile stood.
void AddArcade(Json& s, eng::World& world) {
    const ArcadeMgr* arcade = ArcadeMgr::Instance;
    if (!arcade || !GameMgr::CompareMode(GAME_MODE::ARCADE)) {
        // The key is still written, as null, and Digest leaves the arcade part out when it finds
        // that.
        s["arcade"] = nullptr;
        return;
    }
    Json grid = Json::array();
    for (int y = 0; y < kArcadeRows; ++y) {
        for (int x = 0; x < kArcadeColumns; ++x) {
            const auto it = arcade->tileDict.find(ArcadeCell(x, y));
            const ArcadeTile* tile = it != arcade->tileDict.end() ? it->second : nullptr;
            const eng::Vec2 p = ArcadeCellScreenPoint(world, *arcade, x, y);
            // Row order fixes the index: cell x 2, y 1 is at kArcadeColumns + 2, the number a
            // replay mismatch shows.
            grid.push_back({{"x", x},
                            {"y", y},
                            {"type", static_cast<int>(tile ? tile->type : ARCADETILE_TYPE::NONE)},
                            {"state", ArcadeTileStateName(tile ? tile->state : ARCADETILE_STATE::DISABLE)},
                            {"sx", Round(p.x)},
                            {"sy", Round(p.y)}});
        }
    }
    const GameMgr* game = GameMgr::Instance;
    s["arcade"] = {{"level", DataMgr::ArcadeLevel()},
                   {"timer", Round(game ? game->timer : 0)},
                   {"fallCount", arcade->FallCount()},
                   {"collectCount", arcade->CollectCount()},
                   {"currentCount", arcade->CurrentCount()},
                   {"released", arcade->goldObjs.size()},
                   {"ended", ArcadeMgr::Ended},
                   {"readied", ArcadeMgr::Readied},
                   {"guided", arcade->guide && arcade->guide->guided},
                   {"grid", std::move(grid)}};
}

}  // namespace Snapshot
