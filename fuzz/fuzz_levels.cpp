// levels.json as shipped or edited: parsed, held to its bounds, checked against the shipped layouts
// and written out again.
#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelCatalogCheck.h"
#include "game/flow/LevelRecords.h"

namespace {
const Matching_Data& ShippedLayouts() {
    static const Matching_Data layouts =
        eng::Json::Parse<Matching_Data>(FuzzSupport::ShippedAsset("MatchTypes.json"), "MatchTypes.json");
    return layouts;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    ShippedLayouts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Level_Catalog catalog = eng::Json::Parse<Level_Catalog>(FuzzSupport::Text(data, size), "levels.json");
    Matching_Data points = ShippedLayouts();
    LevelCatalogCheck::Mend(catalog.levels, catalog.matching_Levels, points);
    eng::Json::Dump(catalog);
    return 0;
}
