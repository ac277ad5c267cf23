/*
 * Writes "boxes" from BoxMgr: the level and star counters and the state GetBoxState gives for each
 * box, or null without a manager.
 */
#include "app/driver/SnapshotParts.h"

#include "game/meta/BoxMgr.h"

namespace Snapshot {

void AddBoxes(Json& s) {
    const BoxMgr* b = BoxMgr::Instance;
    if (!b) {
        s["boxes"] = nullptr;
        return;
    }
    s["boxes"] = {{"levelCount", b->data.levelCount},
                  {"starCount", b->data.starCount},
                  {"levelReady", b->GetBoxState(BoxType::LevelBox)},
                  {"starReady", b->GetBoxState(BoxType::StarBox)}};
}

}  // namespace Snapshot
