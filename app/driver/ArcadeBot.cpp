#include "app/driver/ArcadeBot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/driver/Probe.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/TransitionItem.h"
#include "game/ui/CanvasMgr.h"

namespace {

constexpr int kRevive = 20;  // seconds a revive adds
constexpr int kNearly = 6;   // objects short of the target that the machine may still push out

ARCADETILE_TYPE At(const ArcadeBot::Grid& g, int x, int y) {
    return x >= 0 && x < kArcadeColumns && y >= 0 && y < kArcadeRows
               ? g[static_cast<size_t>(y * kArcadeColumns + x)]
               : ARCADETILE_TYPE::NONE;
}

// The tiles a cell's kind clears with it, as the grid's line rule counts them (the cell itself included).
int Line(const ArcadeBot::Grid& g, int cell) {
    const int x = cell % kArcadeColumns, y = cell / kArcadeColumns;
    const ARCADETILE_TYPE k = At(g, x, y);
    if (k == ARCADETILE_TYPE::NONE) return 0;
    const auto run = [&](int dx, int dy) {
        int n = 0;
        for (int i = 1; At(g, x + dx * i, y + dy * i) == k; ++i) ++n;
        return n;
    };
    const int h = run(-1, 0) + run(1, 0), v = run(0, -1) + run(0, 1);
    if (h >= 2) return 1 + h + (v >= 2 ? v : 0);
    return v >= 2 ? 1 + v : 0;
}

bool Busy(const ArcadeMgr& arcade) {
    for (const ArcadeTile* t : arcade.tileObjs)
        if (t->state == ARCADETILE_STATE::MOVEMENT || t->state == ARCADETILE_STATE::DISABLE) return true;
    return false;
}

}  // namespace

int ArcadeBot::Released(const Grid& grid, int a, int b) {
    Grid g = grid;
    std::swap(g[static_cast<size_t>(a)], g[static_cast<size_t>(b)]);
    return 2 * (Line(g, a) + Line(g, b));
}

ArcadeBot::Swap ArcadeBot::BestSwap(const Grid& grid, eng::RandomGenerator& rng) {
    Swap best;
    int ties = 0;
    for (int cell = 0; cell < kArcadeCells; ++cell) {
        if (grid[static_cast<size_t>(cell)] == ARCADETILE_TYPE::NONE) continue;
        const int x = cell % kArcadeColumns, y = cell / kArcadeColumns;
        for (const int other :
             {x + 1 < kArcadeColumns ? cell + 1 : -1, y + 1 < kArcadeRows ? cell + kArcadeColumns : -1}) {
            if (other < 0 || grid[static_cast<size_t>(other)] == ARCADETILE_TYPE::NONE) continue;
            const int released = Released(grid, cell, other);
            if (released == 0 || released < best.released) continue;
            // Reservoir choice among equals, so two runs with different seeds play differently.
            ties = released > best.released ? 1 : ties + 1;
            if (released > best.released || rng.Range(0, ties) == 0) best = {cell, other, released};
        }
    }
    return best;
}

ArcadeBot::Grid ArcadeBot::Look() const {
    Grid g;
    g.fill(ARCADETILE_TYPE::NONE);
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    for (const auto& [cell, tile] : arcade.tileDict) {
        // A tile on its way out is as good as gone.
        if (!tile || tile->state == ARCADETILE_STATE::DISABLE) continue;
        g[static_cast<size_t>(static_cast<int>(cell.y) * kArcadeColumns + static_cast<int>(cell.x))] =
            tile->type;
    }
    return g;
}

void ArcadeBot::DragCells(int a, int b) {
    eng::World& w = session_.World();
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    const eng::Vec2 from = Snapshot::ArcadeCellScreenPoint(w, arcade, a % kArcadeColumns, a / kArcadeColumns);
    const eng::Vec2 to = Snapshot::ArcadeCellScreenPoint(w, arcade, b % kArcadeColumns, b / kArcadeColumns);
    session_.Drag(from.x, from.y, to.x, to.y);
    session_.Step();
}

bool ArcadeBot::Turn(Result& r) {
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    if (arcade.tileObjs.empty() || Busy(arcade)) {
        session_.Step();
        return true;
    }
    // Looking the grid over takes a moment; the countdown runs meanwhile.
    session_.Step(static_cast<int>(std::lround(thinkSeconds * 60)));
    const GameMgr& g = *GameMgr::Instance;
    if (g.state != GAME_STATE::GAME && g.state != GAME_STATE::READY) return true;
    if (Busy(arcade)) return true;
    const Swap s = BestSwap(Look(), rng_);
    if (std::getenv("MELDHEAP_BOT_DEBUG"))
        std::fprintf(
            stderr, "arcade turn: frame %llu, timer %.1f, swap %d-%d releasing %d, %zu tiles, %d collected\n",
            static_cast<unsigned long long>(session_.Frame()), g.timer, s.a, s.b, s.released,
            arcade.tileObjs.size(), arcade.CurrentCount());
    if (s.a < 0) return false;
    DragCells(s.a, s.b);
    ++r.swaps;
    return true;
}

bool ArcadeBot::Revive(Result& r) {
    GameMgr& g = *GameMgr::Instance;
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    // Worth a video while a line is left to make, or when what is still falling may be enough (but not
    // twice in a row for nothing).
    const int count = arcade.CurrentCount();
    const bool nearly = arcade.CollectCount() - count <= kNearly && count > countAtRevive_;
    const bool hope = BestSwap(Look(), rng_).a >= 0 || nearly;
    if ((generous || r.revives < maxRevives) && hope && nav_.Press("ArcadeSelectReward", 3)) {
        ++r.revives;
        countAtRevive_ = count;
        return nav_.WaitUntil([&] { return g.state == GAME_STATE::GAME; }, 5);
    }
    if (nav_.Press("ArcadeSelectCancle", 3)) nav_.WaitUntil([&] { return g.state == GAME_STATE::RESULT; }, 5);
    return false;
}

ArcadeBot::Result ArcadeBot::Play(int level) {
    Result r;
    r.level = level;
    countAtRevive_ = -1;
    // A player who finished the tutorial, won level 1 (the arcade opens) and saw the arcade's guide; the
    // game reads that from the store when it is opened again.
    const bool ready = !DataMgr::GameGuide_1() && DataMgr::Level_Unlocks() >= 2 &&
                       DataMgr::ArcadeLevel() == level && !DataMgr::ArcadeGuide();
    if (!ready &&
        !(nav_.Command("pref GameGuide int 1") && nav_.Command("pref LevelUnlocks int 2") &&
          nav_.Command("pref Level int 2") && nav_.Command("pref ArcadeLevel int " + std::to_string(level)) &&
          nav_.Command("pref ArcadeGuide int 0") && nav_.Command("restart")))
        return r;
    if (!nav_.ReachMenu() || !nav_.Press("ArcadeMode", 2)) {
        std::fprintf(stderr, "bot: no way into the arcade (view %s)\n", Probe::CurrentView().c_str());
        return r;
    }
    GameMgr& g = *GameMgr::Instance;
    const ArcadeMgr& arcade = *ArcadeMgr::Instance;
    nav_.WaitUntil([&] { return g.state == GAME_STATE::READY && !arcade.tileObjs.empty(); }, 5);
    const float time = arcade.Timer();
    const uint64_t start = session_.Frame();
    while (g.state != GAME_STATE::RESULT && session_.Frame() - start < 60ull * 60 * 5) {
        if (g.state == GAME_STATE::SELECTED) {
            if (!Revive(r)) break;
            continue;
        }
        const bool playing = g.state == GAME_STATE::GAME || g.state == GAME_STATE::READY;
        if (!playing || (g.transition && g.transition->Running())) {
            session_.Step();
            continue;
        }
        // Nothing left to swap: the machine may still push enough out before the time is up.
        if (!Turn(r)) session_.Step(30);
    }
    r.won = g.state == GAME_STATE::RESULT && CanvasMgr::Instance->arcade_Info.obj_Win &&
            CanvasMgr::Instance->arcade_Info.obj_Win->ActiveSelf();
    r.collected = arcade.CurrentCount();
    r.target = arcade.CollectCount();
    r.seconds = time + static_cast<float>(kRevive * r.revives) - std::max(0.0f, g.timer);
    nav_.ReachMenu();
    return r;
}

std::string ArcadeBot::Describe(const Result& r) {
    char line[200];
    std::snprintf(line, sizeof line, "arcade %d: %s in %.1f s, %d swaps, %d revives, %d of %d collected",
                  r.level, r.won ? "won" : "lost", r.seconds, r.swaps, r.revives, r.collected, r.target);
    return line;
}
