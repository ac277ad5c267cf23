// A recording handed to --replay: every line read and checked before anything plays, and the start-up
// values it brings written into a fresh store.
#include <sstream>

#include "app/driver/Replay.h"
#include "engine/data/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(FuzzSupport::Text(data, size))};
    Replayer replay;
    std::string error;
    if (!replay.Read(in, "fuzz.replay", error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    eng::PrefStore::Current().DeleteAll();
    replay.RestorePrefs();
    return 0;
}
