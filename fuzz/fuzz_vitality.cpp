// The stored vitality as a launch finds it: read back and held to its bounds, the intervals that ended
// while the game was closed counted, a point spent, an interval run to its end on the clock, and what was
// written read back again.
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/meta/VitalityMgr.h"

namespace {

const eng::DateTime kNow = *eng::DateTime::FromParts(2026, 3, 14, 9, 30, 0);

bool Held(int points) {
    return points >= 0 && points <= VitalityMgr::kMaxVitality;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefStore& store = eng::PrefStore::Current();
    store.SetString(VitalityMgr::kKey, FuzzSupport::Text(data, size));
    eng::Clock::Freeze(kNow);
    {
        eng::World world;
        eng::HeadlessLoop loop(world);
        const VitalityMgr& v = *world.CreateObject("Vitality").AddComponent<VitalityMgr>();
        loop.Step();
        if (!Held(VitalityMgr::Vitality())) __builtin_trap();
        VitalityMgr::UseVitality(VitalityMgr::kLevelCost);
        eng::Clock::Freeze(kNow.AddMinutes(v.minutes + 1));
        loop.RunSeconds(1.1);
        if (!Held(VitalityMgr::Vitality()) || (v.Running() && v.GetSubSecond() < 0)) __builtin_trap();
    }
    // What the game wrote, it reads back whole.
    const VitalityData again = VitalityMgr::Load(eng::Clock::Now());
    eng::DateTime last;
    if (!Held(again.vitality) || !eng::DateTime::TryParse(again.lastTimer, last)) __builtin_trap();
    eng::Clock::Reset();
    return 0;
}
