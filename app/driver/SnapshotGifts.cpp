#include "app/driver/SnapshotParts.h"

#include <cmath>

#include "game/flow/DataMgr.h"
#include "game/meta/GiftMgr.h"

namespace Snapshot {

void AddGifts(Json& s) {
    const GiftMgr* g = GiftMgr::Instance;
    if (!g) {
        s["gifts"] = nullptr;
        return;
    }
    // Seconds left of the timed gift while its countdown runs.
    Json timer = nullptr;
    if (g->TimerRunning()) timer = std::round(g->timer * 10.0) / 10.0;
    s["gifts"] = {{"show", g->Show},
                  {"timer", std::move(timer)},
                  {"received", DataMgr::GiftReceived()},
                  {"firstReceived", DataMgr::FirstReceived()}};
}

}  // namespace Snapshot
