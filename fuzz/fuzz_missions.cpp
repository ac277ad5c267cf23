// The missions record as a later launch reads it back: parsed and put right, a new day begun, a level
// and a video counted, a mission and an achievement claimed, and the whole written again. What was
// written must read back with nothing left to put right.
#include <cstdlib>

#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/MissionReceiveInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefStore& store = eng::PrefStore::Current();
    store.SetString(MissionReceiveInfo::kKey, FuzzSupport::Text(data, size));
    MissionMgr missions;
    missions.today_Date = "2024/10/5";
    missions.Get_ReceiveInfos();
    missions.Update_DailyMission();
    missions.Update_Achievement();
    missions.Set_DailyMissionProgress(1);
    missions.Set_DailyMissionProgress(2);
    for (int j = 0; j < 3; ++j)
        if (missions.DailyClaimable(j)) missions.Receive_DailyMission(j);
    for (int i = 0; i < 2; ++i) missions.Receive_Achievement(i);
    MissionReceiveInfo again = MissionReceiveInfo::FromJson(store.GetString(MissionReceiveInfo::kKey));
    if (!again.Mend()) std::abort();
    return 0;
}
