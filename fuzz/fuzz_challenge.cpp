// The stored challenge days as a launch finds them: read back with copies dropped, months shown on a
// calendar of 42 cells, today won, and what was written read back again with today marked.
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/meta/ChallengeMgr.h"
#include "game/meta/DayItem.h"

namespace {

const eng::DateTime kNow = *eng::DateTime::FromParts(2026, 3, 14, 9, 30, 0);

ChallengeMgr& Calendar(eng::World& world) {
    eng::SceneObject& root = world.CreateObject("Calendar");
    ChallengeMgr& c = *root.AddComponent<ChallengeMgr>();
    for (int i = 0; i < 42; ++i)
        c.day_Items.push_back(world.CreateObject("Day", &root.GetTransform()).AddComponent<DayItem>());
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    eng::Clock::Freeze(kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefStore::Current().SetString(ChallengeMgr::kKey, FuzzSupport::Text(data, size));
    eng::World world;
    {
        ChallengeMgr& c = Calendar(world);
        c.Init();
        c.LastMonth();
        c.NextMonth();
        c.NextMonth();  // not past the current month
        c.AddChallengeData();
        if (!c.CompletedDate(kNow)) __builtin_trap();
    }
    ChallengeMgr& again = Calendar(world);
    again.Init();
    if (!again.CompletedDate(kNow)) __builtin_trap();
    return 0;
}
