/*
 * Writes the play state as top-level keys, taken from GameMgr and the world's time scale.
 */
#include "app/driver/SnapshotParts.h"

#include "engine/core/World.h"
#include "game/flow/GameMgr.h"

namespace Snapshot {

void AddPlay(Json& s, eng::World& world) {
    const GameMgr* g = GameMgr::Instance;
    if (!g) {
        // Without a GameMgr the same seven keys are written as null; a key added below must join
        // this list too.
        for (const char* key : {"state", "mode", "timeScale", "timer", "levelTimer", "matching", "boxReward"})
            s[key] = nullptr;
        return;
    }
    s["state"] = GameStateName(g->state);
    s["mode"] = GameModeName(g->mode);
    s["timeScale"] = Round(world.GetTime().TimeScale());
    s["timer"] = Round(g->timer);
    s["levelTimer"] = Round(g->levelTimer);
    s["matching"] = GameMgr::Matching;
    s["boxReward"] = GameMgr::BoxReward;
}

}  // namespace Snapshot
