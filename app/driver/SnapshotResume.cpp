/*
 * Writes "resume". "prompting" is null without a ResumeMgr, while "stored" asks the preference
 * store and needs no manager.
 */
#include "app/driver/SnapshotParts.h"

#include "engine/data/PrefStore.h"
#include "game/flow/LevelSnapshot.h"
#include "game/flow/ResumeMgr.h"

namespace Snapshot {

void AddResume(Json& s) {
    s["resume"] = {{"prompting", ResumeMgr::Instance ? Json(ResumeMgr::Instance->Prompting()) : Json()},
                   {"stored", eng::PrefStore::Current().HasKey(LevelSnapshot::kKey)}};
}

}  // namespace Snapshot
