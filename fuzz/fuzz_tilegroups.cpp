// TileGroups.json: parsed and put through every content rule the deal relies on.
#include "fuzz/FuzzSupport.h"
#include "game/puzzle/TileGroupsData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TileGroupsData::Parse(FuzzSupport::Text(data, size), "TileGroups.json");
    return 0;
}
