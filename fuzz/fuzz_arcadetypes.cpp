// ArcadeTypes.json: parsed and put through the first arcade level's layout rules.
#include "fuzz/FuzzSupport.h"
#include "game/arcade/ArcadeTypesData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArcadeTypesData::Parse(FuzzSupport::Text(data, size), "ArcadeTypes.json");
    return 0;
}
