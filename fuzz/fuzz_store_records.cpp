// The JSON records the level history keeps in the store, as a later launch reads them back: parsed,
// duplicates dropped, values held to their bounds, a win recorded and the whole written again.
#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelMgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefStore& store = eng::PrefStore::Current();
    const std::string_view text = FuzzSupport::Text(data, size);
    store.SetString("LevelCompletedData", text);
    store.SetString("LevelRewardData", text);
    LevelMgr records;
    records.Reload_Stored();
    for (const Level_Completed& rec : records.completed.data) records.Get_LevelCompleted(rec.level);
    records.Set_LevelCompleted(3, 95, 2);
    records.AddRewardDate(5);
    return 0;
}
