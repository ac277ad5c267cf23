// The saved level in progress as a later launch reads it: its version told apart, every value held to
// its range, its parts checked against each other, and what passes written out and read back the same.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelSnapshot.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Level_Snapshot s;
    std::string why;
    if (LevelSnapshot::Read(FuzzSupport::Text(data, size), s, why) != LevelSnapshot::Verdict::Ok) return 0;
    if (!LevelSnapshot::Settle(s, 40, why)) return 0;
    // A settled record is one the game can lay out: it survives its own round trip unchanged.
    Level_Snapshot again;
    if (LevelSnapshot::Read(LevelSnapshot::Write(s), again, why) != LevelSnapshot::Verdict::Ok ||
        !LevelSnapshot::Settle(again, 40, why) || LevelSnapshot::Write(again) != LevelSnapshot::Write(s))
        std::abort();
    return 0;
}
