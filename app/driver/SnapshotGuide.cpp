#include "app/driver/SnapshotParts.h"

#include "game/flow/GuideMgr.h"

namespace Snapshot {

void AddGuide(Json& s) {
    s["guide"] = {{"Guiding", GuideMgr::Guiding},
                  {"index", GuideMgr::Instance ? GuideMgr::Instance->index : 0}};
}

}  // namespace Snapshot
