// Start-up synthesis and the cost of one device buffer, with the allocations each makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

namespace {
std::atomic<size_t> gAllocations{0};
}

// Counts every allocation of the program. GCC takes the malloc/free pair below for a mismatch; it is the
// replacement pair the standard allows.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

void SoundBankBuild(benchmark::State& state) {
    for (auto _ : state) {
        eng::SoundBank bank;
        benchmark::DoNotOptimize(bank.Clips().data());
    }
}
BENCHMARK(SoundBankBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void SynthesizeOne(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::SoundBank::Synthesize(name));
}
BENCHMARK_CAPTURE(SynthesizeOne, BGM, "BGM")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SynthesizeOne, TILE, "TILE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesizeOne, GANG, "GANG")->Unit(benchmark::kMillisecond);

// One 512-frame device buffer with every voice busy: what the audio callback costs, and that it
// allocates nothing.
void MixFullBuffer(benchmark::State& state) {
    eng::AudioMixer mixer;
    const eng::SoundBank bank;
    for (size_t i = 0; i < eng::AudioMixer::kMaxVoices; ++i)
        mixer.Start(bank.Clips()[i % bank.Clips().size()], 0.1f, true);
    std::vector<float> out(512 * 2);
    const size_t before = gAllocations.load();
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(MixFullBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
