// A whole level in the real game scene, headless: the pour of the largest deal (level 21: 120 groups),
// then the settled heap. Reports the cost of a frame (logic and physics), heap allocations per frame
// once the tiles are poured, and resident memory. Run from a Release build.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/ErrorLog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/puzzle/TileItem.h"
#include "game/puzzle/TileMgr.h"
#include "game/scene/GameAssets.h"
#include "game/scene/GameScene.h"

namespace {

// Counts calls to the replaced operator new below, from whichever thread makes them. Only the
// difference between two readings is reported, so allocations made during setup don't matter.
std::atomic<long long> gAllocations{0};
bool gTrace = false;

// Finds the VmRSS line in the Linux process status; atol skips the blanks after the 6-character
// label and stops at the unit. Returns 0 when the file or the line is absent.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

struct Stats {
    double median = 0, p99 = 0, max = 0;
};

// Works on a copy, so sorting leaves the caller's frame order alone. With 600 samples the median
// is index 300 and p99 is index 594; no samples give zeros.
Stats Summarise(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.median = ms[ms.size() / 2];
    s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
    s.max = ms.back();
    return s;
}

// Tiles without a body and kinematic ones can't keep the heap awake, so an empty list also counts
// as asleep.
bool HeapAsleep() {
    for (TileItem* t : TileMgr::Instance->tiles_All)
        if (t->rigidbodyCom && !t->rigidbodyCom->IsKinematic() && !t->rigidbodyCom->IsSleeping())
            return false;
    return true;
}

}  // namespace

#include <execinfo.h>
void* operator new(std::size_t n) {
    ++gAllocations;
    if (gTrace) {
        // The flag is off while the stack is written to stderr, so an allocation made by the
        // tracing itself can't start another trace.
        gTrace = false;
        void* frames[12];
        backtrace_symbols_fd(frames, backtrace(frames, 12), 2);
        gTrace = true;
    }
    // malloc(0) may return null, which would be taken for exhausted memory here, so zero bytes are
    // requested as one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main() {
    bench::LogErrorsOnly();
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    eng::Random::Seed(21);
    const long rssStart = ResidentKb();
    eng::World world;
    auto assets = GameAssets::Make();
    {
        eng::World::BuildScope scope(world);
        GameScene::Options quiet;
        quiet.debug = false;
        GameScene::BuildGame(world, assets, quiet);
    }
    const float dt = 1.0f / 60.0f;
    world.Step(dt);
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(21);
    DataMgr::SetLevel(21);
    GameMgr::Instance->mode = GAME_MODE::LEVEL;
    GameMgr::Instance->Game_Ready(true, false, false);

    using Clock = std::chrono::steady_clock;
    // Returns the wall time of one step. The simulated time passed in is fixed at 1/60 s, so a
    // slow machine changes the timings but not the step length.
    const auto frame = [&] {
        const auto t0 = Clock::now();
        world.Step(dt);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    // Up to the first tile: the curtain, if the scene has one.
    int guard = 0;
    while (TileMgr::Instance->tiles_All.empty() && guard++ < 600) frame();
    std::vector<double> pour, settling, settled;
    while (TileMgr::Instance->Creating()) pour.push_back(frame());
    const size_t tiles = TileMgr::Instance->tiles_All.size();
    GameMgr::Instance->state = GAME_STATE::GAME;  // the rules popup closed: the timer and taps run
    int settleFrames = 0;
    // The limit is 3600 frames, or 60 simulated seconds. If it is reached, the 600 frames below
    // are measured on a heap that is still moving.
    while (!HeapAsleep() && settleFrames < 60 * 60) {
        settling.push_back(frame());
        ++settleFrames;
    }
    settled.reserve(600);  // the measurement itself must not allocate
    // The counter is read after the reserve, so the buffer for the samples isn't charged to the
    // frames.
    const long long before = gAllocations.load();
    // With the variable set, each allocation in the measured frames prints up to 12 stack frames,
    // which also inflates the settled timings.
    gTrace = std::getenv("MELDHEAP_TRACE_ALLOC") != nullptr;
    for (int i = 0; i < 600; ++i) settled.push_back(frame());
    const long long allocations = gAllocations.load() - before;
    gTrace = false;
    const long rssEnd = ResidentKb();

    const Stats p = Summarise(pour), s = Summarise(settling), q = Summarise(settled);
    std::printf("level 21: %zu tiles poured in %zu frames; the heap slept %.1f s after the pour\n", tiles,
                pour.size(), settleFrames * dt);
    std::printf("%-10s %10s %10s %10s\n", "phase", "median ms", "p99 ms", "max ms");
    std::printf("%-10s %10.3f %10.3f %10.3f\n", "pour", p.median, p.p99, p.max);
    std::printf("%-10s %10.3f %10.3f %10.3f\n", "settling", s.median, s.p99, s.max);
    std::printf("%-10s %10.3f %10.3f %10.3f\n", "settled", q.median, q.p99, q.max);
    std::printf("allocations per settled frame: %.2f (%lld in 600 frames)\n",
                static_cast<double>(allocations) / 600.0, allocations);
    std::printf("resident memory: %.1f MB (%.1f MB at start)\n", rssEnd / 1024.0, rssStart / 1024.0);
    return 0;
}
