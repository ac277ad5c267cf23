/*
 * Keeps a list of the distinct tagged objects that have entered the trigger, and its size is the
 * score sent to the HUD and compared with the target.
 */
#include "game/arcade/ArcadeCollection.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/GameMgr.h"
#include "game/ui/CanvasMgr.h"

namespace {
// Enough for a whole level (the pour and every tile's release), so counting never allocates.
constexpr size_t kReserve = 600;
}  // namespace

void ArcadeCollection::Init() {
    golds.clear();
    golds.reserve(kReserve);
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_ArcadeFill(0);
}

void ArcadeCollection::Remove() {
    golds.clear();
}

void ArcadeCollection::OnTriggerEnter(eng::Collider& other) {
    eng::SceneObject* obj = &other.GameObject();
    // Objects are told apart by address, so a second entry of a listed one changes nothing.
    if (!obj->CompareTag(kTag) || std::find(golds.begin(), golds.end(), obj) != golds.end()) return;
    golds.push_back(obj);
    const int count = static_cast<int>(golds.size());
    if (CanvasMgr::Instance) CanvasMgr::Instance->Update_ArcadeFill(count);
    ArcadeMgr* arcade = ArcadeMgr::Instance;
    if (!arcade || ArcadeMgr::Ended || count < arcade->CollectCount()) return;
    // Set before the result is reported, so later entries still raise the count but cannot report
    // another win.
    ArcadeMgr::Ended = true;
    if (GameMgr::Instance) GameMgr::Instance->Arcade_Result(true);
}
