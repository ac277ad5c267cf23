/*
 * Builds the driver's report as one JSON object, which Take passes to one Add function after
 * another, each filling in its own part.
 */
#include "app/driver/Snapshot.h"

#include <cmath>

#include "app/driver/SnapshotParts.h"

namespace Snapshot {

// Keeps three decimals: 12.34567 becomes 12.346.
double Round(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json Take(eng::World& world, uint64_t frame) {
    Json s = {{"ok", true}, {"frame", frame}};
    AddPlay(s, world);
    AddScreens(s);
    AddData(s);
    AddField(s, world);
    AddArcade(s, world);
    AddTexts(s, world);
    AddButtons(s, world);
    AddGuide(s);
    AddRewardDialog(s);
    AddGifts(s);
    AddDaily(s);
    AddBoxes(s);
    AddVitality(s);
    AddLevelMap(s);
    AddCalendar(s);
    AddMissions(s);
    AddRanks(s);
    AddResume(s);
    AddSettings(s);
    AddCheats(s);
    return s;
}

}  // namespace Snapshot
