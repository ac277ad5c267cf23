/*
 * Takes the random play into the arcade, drags tiles there, and checks that the grid's records
 * agree. The list of tiles, the map from cell to tile and the map from cell to type are compared
 * with one another, so code that changes one must change the others within the same frame. The
 * first drag sets arcadeSeen_, after which GoToArcade leaves the menu to ordinary events.
 */
#include "app/driver/Monkey.h"

#include <set>
#include <string>

#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/SceneObject.h"
#include "game/arcade/ArcadeCoord.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/GameMgr.h"

namespace {

bool InArcade() {
    return ArcadeMgr::Instance && GameMgr::CompareMode(GAME_MODE::ARCADE) &&
           (GameMgr::CompareState(GAME_STATE::GAME) || GameMgr::CompareState(GAME_STATE::READY));
}

}  // namespace

bool Monkey::GoToArcade() {
    if (arcadeSeen_ || !GameMgr::CompareState(GAME_STATE::MENU)) return false;
    eng::Vec2 p;
    std::string why;
    if (!Probe::ButtonPoint(session_.World(), "ArcadeMode", p, why)) return false;
    Log("press ArcadeMode (the arcade, not yet seen)");
    session_.Tap(p.x, p.y);
    return true;
}

bool Monkey::ActArcade() {
    if (!InArcade() || ArcadeMgr::Instance->tileObjs.empty()) return false;
    // Set here rather than when the menu button is pressed, so a press that leads nowhere is tried
    // again.
    arcadeSeen_ = true;
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    const ArcadeTile& t =
        *arcade.tileObjs[static_cast<size_t>(rng_.Range(0, static_cast<int>(arcade.tileObjs.size())))];
    // One of its four neighbours, which may be an empty cell or off the grid.
    static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // From cell (2, 3) the step {0, -1} drags to (2, 2). From column 0 a step left aims at column
    // -1, so the screen point has to be computed for cells outside the grid too.
    const int* d = kSteps[rng_.Range(0, 4)];
    const int x = static_cast<int>(t.coord.x), y = static_cast<int>(t.coord.y);
    eng::World& w = session_.World();
    const eng::Vec2 a = Snapshot::ArcadeCellScreenPoint(w, arcade, x, y);
    const eng::Vec2 b = Snapshot::ArcadeCellScreenPoint(w, arcade, x + d[0], y + d[1]);
    Log("drag_tile " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(x + d[0]) + "," +
        std::to_string(y + d[1]));
    session_.Drag(a.x, a.y, b.x, b.y, 3);
    return true;
}

void Monkey::CheckArcade() {
    const ArcadeMgr* arcade = ArcadeMgr::Instance;
    if (!arcade || !arcade->coords) return;
    const auto cell = [](const ArcadeCell& c) { return ArcadeCellText(c); };
    // A set drops repeats, so fewer entries than the list has means some tile is listed twice.
    std::set<const ArcadeTile*> live(arcade->tileObjs.begin(), arcade->tileObjs.end());
    if (live.size() != arcade->tileObjs.size()) Fail("an arcade tile is on the grid twice");
    for (const ArcadeTile* t : arcade->tileObjs) {
        if (!t->GameObject().ActiveInHierarchy()) Fail("an arcade tile on the grid is switched off");
        // From list to map: each tile must be what the map holds under the tile's own coordinate,
        // which catches a move that updated only one side.
        const auto it = arcade->tileDict.find(t->coord);
        if (it == arcade->tileDict.end() || it->second != t)
            Fail("the arcade tile at " + cell(t->coord) + " is not the one its cell holds");
    }
    // From map to list, over every cell of the type map. A cell that is absent from tileDict or
    // holds null counts as empty and must have the type NONE.
    for (const auto& [c, t] : arcade->coords->coordDict) {
        const auto it = arcade->tileDict.find(c);
        const ArcadeTile* tile = it == arcade->tileDict.end() ? nullptr : it->second;
        if (tile && !live.count(tile)) Fail("cell " + cell(c) + " holds a tile that is not on the grid");
        const ARCADETILE_TYPE want = tile ? tile->type : ARCADETILE_TYPE::NONE;
        if (t != want)
            Fail("the type map says " + std::to_string(static_cast<int>(t)) + " at " + cell(c) +
                 ", its tile " + std::to_string(static_cast<int>(want)));
    }
    for (const eng::SceneObject* o : arcade->goldObjs)
        if (!o->ActiveInHierarchy()) Fail("a falling object of this level is back in the pool");
    // Falling objects are counted as collected only after release, so the count may equal the
    // number released but not pass it.
    if (arcade->CurrentCount() > static_cast<int>(arcade->goldObjs.size()))
        Fail("the collection counted more than the level released");
    if (GameMgr::CompareMode(GAME_MODE::ARCADE) && GameMgr::CompareState(GAME_STATE::GAME) &&
        ArcadeMgr::Ended)
        Fail("an arcade level plays on after it was decided");
}
