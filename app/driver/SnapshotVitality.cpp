/*
 * Writes "vitality": the points, whether the countdown runs and its text, or null without a
 * VitalityMgr.
 */
#include "app/driver/SnapshotParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/meta/VitalityMgr.h"

namespace Snapshot {

void AddVitality(Json& s) {
    const VitalityMgr* v = VitalityMgr::Instance;
    if (!v) {
        s["vitality"] = nullptr;
        return;
    }
    // The text is reported only while its timer object is active in the hierarchy; otherwise
    // "countdown" is null.
    const bool shown = v->vitalityTimer && v->vitalityTimer->ActiveInHierarchy() && v->textVitalityTime;
    s["vitality"] = {{"count", VitalityMgr::Vitality()},
                     {"running", v->Running()},
                     {"countdown", shown ? Json(v->textVitalityTime->GetText()) : Json()}};
}

}  // namespace Snapshot
