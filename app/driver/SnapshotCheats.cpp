/*
 * Writes whether the cheat panel shows, or null without a CheatMgr.
 */
#include "app/driver/SnapshotParts.h"

#include "game/debug/CheatMgr.h"

namespace Snapshot {

void AddCheats(Json& s) {
    const CheatMgr* c = CheatMgr::Instance;
    s["cheats"] = c ? Json{{"shown", c->Showing()}} : Json();
}

}  // namespace Snapshot
