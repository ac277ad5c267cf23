/*
 * Stores Probe's list of pressable buttons for this world.
 */
#include "app/driver/SnapshotParts.h"

#include "app/driver/Probe.h"

namespace Snapshot {

void AddButtons(Json& s, eng::World& world) {
    s["buttons"] = Probe::PressableButtons(world);
}

}  // namespace Snapshot
