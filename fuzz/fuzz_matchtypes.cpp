// MatchTypes.json: parsed, its layouts judged (points off the table, on top of each other), checked
// against the shipped levels.
#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/LevelCatalogCheck.h"
#include "game/flow/LevelRecords.h"

namespace {
const Level_Catalog& ShippedLevels() {
    static const Level_Catalog levels =
        eng::Json::Parse<Level_Catalog>(FuzzSupport::ShippedAsset("levels.json"), "levels.json");
    return levels;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    ShippedLevels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Matching_Data points = eng::Json::Parse<Matching_Data>(FuzzSupport::Text(data, size), "MatchTypes.json");
    Level_Catalog catalog = ShippedLevels();
    LevelCatalogCheck::Mend(catalog.levels, catalog.matching_Levels, points);
    eng::Json::Dump(points);
    return 0;
}
