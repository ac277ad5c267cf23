/*
 * Writes the current view and the open popups through Probe, each null while its manager is
 * missing.
 */
#include "app/driver/SnapshotParts.h"

#include "app/driver/Probe.h"
#include "game/flow/PopupMgr.h"
#include "game/ui/CanvasMgr.h"

namespace Snapshot {

void AddScreens(Json& s) {
    s["view"] = CanvasMgr::Instance ? Json(Probe::CurrentView()) : Json();
    s["popups"] = PopupMgr::Instance ? Json(Probe::OpenPopups()) : Json();
}

}  // namespace Snapshot
