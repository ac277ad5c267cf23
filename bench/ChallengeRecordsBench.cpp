// Reading the won challenge days at launch: every stored day parsed, copies dropped, and a month of the
// calendar looked up. The time for 40,000 days stays near four times that for 10,000.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Json.h"
#include "engine/data/PrefStore.h"
#include "game/meta/ChallengeMgr.h"

namespace {

std::string StoredDays(int count) {
    Challenge_Data days;
    const eng::DateTime first = *eng::DateTime::FromParts(1990, 1, 1);
    for (int i = 0; i < count; ++i) days.datas.push_back(first.AddDays(i).ToShortDateString());
    return eng::Json::Dump(days);
}

void BM_LoadChallengeDays(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Without a game the development lines are on: the whole record would be printed each time.
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    auto previous = eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    eng::PrefStore::Current().SetString(ChallengeMgr::kKey, StoredDays(count));
    eng::World world;
    ChallengeMgr& calendar = *world.CreateObject("Calendar").AddComponent<ChallengeMgr>();
    const eng::DateTime month = *eng::DateTime::FromParts(2000, 6, 1);
    int marked = 0;
    for (auto _ : state) {
        calendar.GetChallengeData();
        marked = 0;
        for (int d = 0; d < 42; ++d) marked += calendar.CompletedDate(month.AddDays(d - 6)) ? 1 : 0;
        benchmark::DoNotOptimize(marked);
    }
    // Days refused as a whole would load in no time at all.
    if (calendar.challenges.datas.size() != static_cast<size_t>(count) || marked != 42)
        state.SkipWithError("not every day was loaded");
    state.counters["days"] = static_cast<double>(calendar.challenges.datas.size());
    eng::PrefStore::SetCurrent(std::move(previous));
}
BENCHMARK(BM_LoadChallengeDays)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
