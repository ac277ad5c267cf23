// Loading the level history at launch: every stored completion record parsed, duplicates dropped and
// the level map built. The time for 400,000 records stays near four times that for 100,000.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PrefStore.h"
#include "game/flow/LevelMgr.h"

namespace {

std::string StoredRecords(int count) {
    Level_CompletedData records;
    records.data.reserve(static_cast<size_t>(count));
    for (int level = 1; level <= count; ++level)
        records.data.push_back({level, 1 + level % 99999, level % 600, level % 4});
    return eng::Json::Dump(records);
}

void BM_LoadLevelRecords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto previous = eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    eng::PrefStore::Current().SetString("LevelCompletedData", StoredRecords(count));
    size_t loaded = 0;
    for (auto _ : state) {
        LevelMgr records;
        records.Init_CompletedData();
        loaded = records.completedDict.size();
        benchmark::DoNotOptimize(loaded);
    }
    // A history refused as a whole would load in no time at all.
    if (loaded != static_cast<size_t>(count)) state.SkipWithError("not every record was loaded");
    state.counters["records"] = static_cast<double>(loaded);
    eng::PrefStore::SetCurrent(std::move(previous));
}
BENCHMARK(BM_LoadLevelRecords)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
