// The records of the sign-in, the boxes and the timed gift as a later launch reads them back from the
// store ("DailyData", "BoxData", "GiftTimer"): parsed, held to their ranges, then claimed and written
// again.
#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefStore& store = eng::PrefStore::Current();
    const std::string_view text = FuzzSupport::Text(data, size);
    for (const char* key : {DailyMgr::kKey, BoxMgr::kKey, GiftMgr::kTimerKey}) store.SetString(key, text);

    DailyMgr daily;
    daily.todayDate = "2024/10/5";
    daily.Reload_Stored();
    daily.GetDailyReward(true);
    daily.TestDailyReward();
    daily.GetDailyReward(false);

    BoxMgr boxes;
    boxes.Reload_Stored();
    for (const BoxType type : {BoxType::LevelBox, BoxType::StarBox}) {
        boxes.GetBoxReward(type, false);
        boxes.GetBoxReward(type, true);
    }

    GiftMgr gifts;
    gifts.Reload_Stored();
    gifts.GetDurSeconds();
    return 0;
}
