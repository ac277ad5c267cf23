#include "app/driver/SnapshotParts.h"

#include "app/driver/Probe.h"
#include "game/flow/PopupMgr.h"
#include "game/ui/CanvasMgr.h"

namespace Snapshot {

void AddScreens(Json& s) {
    if (CanvasMgr::Instance) s["view"] = Probe::CurrentView();
    if (PopupMgr::Instance) s["popups"] = Probe::OpenPopups();
}

}  // namespace Snapshot
