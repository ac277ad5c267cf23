// Cost of one preference read or write on a real file (each write is its own WAL commit).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/data/PrefStore.h"

namespace {

// Owns a new temporary folder and deletes it with its contents. Declare it before the store that
// uses it: locals are destroyed in reverse order, so the store goes first.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "meldheap-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, hence the mutable string. On
        // failure path_ stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StoreFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_SetInt(benchmark::State& state) {
    StoreFolder folder;
    auto store = eng::PrefStore::OpenDirectory(folder.Path());
    int i = 0;
    // The value changes each time, so no write repeats the stored one.
    for (auto _ : state) store->SetInt("Prop1_Count", i++);
}
BENCHMARK(BM_SetInt);

void BM_SetRecordText(benchmark::State& state) {
    StoreFolder folder;
    auto store = eng::PrefStore::OpenDirectory(folder.Path());
    // About the size of a completion record after 40 levels.
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) store->SetString("LevelCompletedData", text);
}
BENCHMARK(BM_SetRecordText)->Arg(2000);

void BM_GetInt(benchmark::State& state) {
    StoreFolder folder;
    auto store = eng::PrefStore::OpenDirectory(folder.Path());
    store->SetInt("Level", 12);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Level", 1));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
