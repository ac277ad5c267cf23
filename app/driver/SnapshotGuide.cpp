/*
 * Writes the static Guiding flag, and the step index or null without a GuideMgr.
 */
#include "app/driver/SnapshotParts.h"

#include "game/flow/GuideMgr.h"

namespace Snapshot {

void AddGuide(Json& s) {
    s["guide"] = {{"Guiding", GuideMgr::Guiding},
                  {"index", GuideMgr::Instance ? Json(GuideMgr::Instance->index) : Json()}};
}

}  // namespace Snapshot
