// The cost of a frame of the real game, level 21 with its full heap. Run from a Release build.
//
//  1. Drawn at 540 x 960 offscreen: the rules popup closed, the heap settled, then while the bot taps.
//     Every frame is stepped once and drawn by two renderers in turn, the batched one and the baseline
//     (the draw path as it was before batching), so the ratio comes out of one run on the same frames:
//     main-thread CPU to submit (canvas list + render calls) and the whole frame with the GPU waited for.
//     Then the same frames again drawn as the game's loop draws them (swapped, the GPU waited for one
//     frame later, so it works while the next frame steps): the loop's period.
//  2. The offscreen loop as --screenshot runs it, 2,400 frames: resident memory at frames 100 and 2,400.
//  3. Headless, the bot plays level 21 to its result: heap allocations inside every frame in play (the
//     benchmark fails above 0) and the game's share of a frame next to the physics step. The frames that
//     write the level in progress to the store (after a meld, every few seconds) are told apart: their
//     allocations and time are the save's.
//
// bench_frame [--quick] [drawn] [offscreen] [bot]: the parts named (all by default); --quick runs fewer
// frames (a smoke run, not a measurement).
// MELDHEAP_TRACE_ALLOC=1: also prints where the allocations in play come from (the busiest call stacks).
// MELDHEAP_BENCH_PNG=prefix: writes the last frame of each phase and mode to prefix-<phase>-<mode>.png.
#include <execinfo.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/driver/AutoPlayer.h"
#include "app/driver/Session.h"
#include "bench/ErrorLog.h"
#include "engine/backend/sdl/DesktopLoop.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/PrefStore.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasDrawBuilder.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/puzzle/TileMgr.h"
#include "game/ui/CommandButton.h"

namespace {

std::atomic<long long> gAllocations{0};
double gGlCpuMs = 0;  // main-thread CPU spent inside GL calls (the driver's share of a submission)
// The same by entry point, for MELDHEAP_TRACE_GL.
constexpr int kGlSlots = 128;
double gGlCpuByCall[kGlSlots] = {};
const char* gGlNames[kGlSlots] = {};
int gGlFirstId = -1;

double ThreadCpuMs();

// Every GL entry point wrapped so the CPU spent inside the driver is known: a software rasteriser does
// the GPU's vertex work on the calling thread, which a phone's GPU would do.
template <class F, int Id>
struct Timed;
template <class R, class... A, int Id>
struct Timed<R (*)(A...), Id> {
    static inline R (*real)(A...) = nullptr;
    static void Add(double ms) {
        gGlCpuMs += ms;
        gGlCpuByCall[(Id - gGlFirstId) % kGlSlots] += ms;
    }
    static R Call(A... a) {
        const double t0 = ThreadCpuMs();
        if constexpr (std::is_void_v<R>) {
            real(a...);
            Add(ThreadCpuMs() - t0);
        } else {
            R r = real(a...);
            Add(ThreadCpuMs() - t0);
            return r;
        }
    }
};

template <class F, int Id>
void Wrap(F real, F& slot, const char* name) {
    if (gGlFirstId < 0) gGlFirstId = Id;
    gGlNames[(Id - gGlFirstId) % kGlSlots] = name;
    Timed<F, Id>::real = real;
    slot = &Timed<F, Id>::Call;
}

eng::GlFunctions TimedGl(const eng::GlFunctions& gl) {
    eng::GlFunctions timed = gl;
#define BENCH_WRAP_GL(type, name) Wrap<type, __COUNTER__>(gl.name, timed.name, #name);
    ENG_GL_FUNCTIONS(BENCH_WRAP_GL)
#undef BENCH_WRAP_GL
    return timed;
}

// Call stacks of allocations in play, by a hash of their return addresses; fixed storage, so recording
// allocates nothing itself.
class AllocTrace {
public:
    static constexpr int kDepth = 10;
    bool on = false;

    void Record() {
        if (!on || inside_) return;
        inside_ = true;
        void* frames[kDepth + 1];
        const int n = backtrace(frames, kDepth + 1);
        size_t h = 1469598103934665603ull;
        for (int i = 1; i < n; ++i) h = (h ^ reinterpret_cast<size_t>(frames[i])) * 1099511628211ull;
        for (size_t probe = 0; probe < kSlots; ++probe) {
            Slot& s = slots_[(h + probe) % kSlots];
            if (s.count == 0) {
                s.hash = h;
                s.depth = n - 1;
                for (int i = 1; i < n; ++i) s.frames[i - 1] = frames[i];
            }
            if (s.hash == h) {
                ++s.count;
                break;
            }
        }
        inside_ = false;
    }
    void Print(int top) {
        on = false;
        std::vector<Slot*> used;
        for (Slot& s : slots_)
            if (s.count) used.push_back(&s);
        std::sort(used.begin(), used.end(), [](const Slot* a, const Slot* b) { return a->count > b->count; });
        for (int i = 0; i < top && i < static_cast<int>(used.size()); ++i) {
            std::fprintf(stderr, "--- %lld allocations from:\n", used[static_cast<size_t>(i)]->count);
            std::fflush(stderr);
            backtrace_symbols_fd(used[static_cast<size_t>(i)]->frames, used[static_cast<size_t>(i)]->depth,
                                 2);
        }
    }

private:
    static constexpr size_t kSlots = 4096;
    struct Slot {
        size_t hash = 0;
        long long count = 0;
        int depth = 0;
        void* frames[kDepth];
    };
    Slot slots_[kSlots];
    bool inside_ = false;
};
AllocTrace gTrace;

constexpr int kLevel = 21;
constexpr int kWidth = 540, kHeight = 960;
constexpr int64_t kClockStartMs = 1'780'000'000'000;  // a fixed day, so the daily features repeat

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Run time of the driver's threads (ns): Mesa's GL thread and llvmpipe's raster threads, from schedstat.
struct DriverCpu {
    double gl = 0, raster = 0;
};
DriverCpu ReadDriverCpu() {
    DriverCpu d;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(e.path() / "comm"), sched(e.path() / "schedstat");
        std::string name;
        double ns = 0;
        if (!std::getline(comm, name) || !(sched >> ns)) continue;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ":gl0") == 0) d.gl += ns;
        if (name.rfind("llvmpipe-", 0) == 0) d.raster += ns;
    }
    return d;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Stats {
    double median = 0, p99 = 0;
};

Stats Summarise(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
    return s;
}

bool InPlay() {
    return GameMgr::Instance && GameMgr::Instance->state == GAME_STATE::GAME && TileMgr::Instance &&
           !TileMgr::Instance->Creating() && !TileMgr::Instance->tiles_All.empty() && PopupMgr::Instance &&
           !PopupMgr::IsOpen(GAME_POPUP::RULE);
}

bool HeapAsleep(eng::World& w) {
    return w.GetService<eng::PhysicsWorld>().AwakeBodyCount() == 0;
}

// The same run every time: a seeded game on a fresh in-memory store; a session's clock follows its frames.
AppOptions BotOptions() {
    AppOptions o;
    o.headless = true;
    o.seed = 21;
    o.debug = false;
    eng::PrefStore::SetCurrent(eng::PrefStore::OpenInMemory());
    GameApp::ConfigureProcess(o);
    return o;
}

constexpr int kModes = 3;

// One way of drawing: its renderer, its canvas list and the frames it drew. With `swap`, each frame is
// swapped as the game's loop does, once the next frame has stepped, which waits for the GPU one frame
// later: the driver works on a frame while the next one steps, and the frame is the loop's period. (Its
// window is hidden, so each swap also waits for the frame before it and leaves a fence for the next; a
// hidden window's loop waits for the last frame before it draws as well, to hold one frame of the
// driver's memory, and this pass does not: a window on a display does not either.)
struct DrawMode {
    const char* name = "";
    eng::SdlWindow* swap = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
    std::vector<double> submitCpu, ownCpu, frameWall, stepWall, gpuWall;
    double byCall[kGlSlots] = {};  // CPU inside each GL entry point, summed over the phase
    int draws = 0;
    double shadowTexels = 0;  // of the shadow map drawn again, summed over the phase
    DriverCpu driverFirst, driverLast;

    void Draw(eng::World& world, const eng::GlFunctions& gl, double stepMs) {
        if (submitCpu.empty()) driverFirst = ReadDriverCpu();
        const double wall0 = WallMs();
        // The loop shows a frame once the next one has stepped (DesktopLoop): the driver's thread works
        // on it meanwhile.
        if (swap) swap->Swap();
        const double swapMs = WallMs() - wall0;
        const double cpu0 = ThreadCpuMs(), gl0 = gGlCpuMs;
        double calls0[kGlSlots];
        std::copy(std::begin(gGlCpuByCall), std::end(gGlCpuByCall), calls0);
        builder.Build(world, list);
        renderer->Render(world, &list);
        const double cpu = ThreadCpuMs() - cpu0;
        for (int i = 0; i < kGlSlots; ++i) byCall[i] += gGlCpuByCall[i] - calls0[i];
        submitCpu.push_back(cpu);
        ownCpu.push_back(cpu - (gGlCpuMs - gl0));
        const double finish0 = WallMs();
        if (!swap) gl.Finish();
        gpuWall.push_back(WallMs() - finish0 + swapMs);
        stepWall.push_back(stepMs);
        frameWall.push_back(stepMs + WallMs() - wall0);
        draws = renderer->Stats().drawCalls;
        shadowTexels += static_cast<double>(renderer->Stats().shadowTexels);
        driverLast = ReadDriverCpu();
    }
    void Reset() {
        std::fill(std::begin(byCall), std::end(byCall), 0.0);
        shadowTexels = 0;
        submitCpu.clear();
        ownCpu.clear();
        frameWall.clear();
        stepWall.clear();
        gpuWall.clear();
    }
};

struct Phase {
    std::string name;
    std::vector<std::pair<double, const char*>> calls[kModes];  // ms a frame inside the busiest GL calls
    Stats cpu[kModes], own[kModes], wall[kModes], step[kModes], gpu[kModes];
    int draws[kModes] = {};
    size_t frames[kModes] = {};
    double driverGl[kModes] = {}, driverRaster[kModes] = {};  // ms a frame
    double shadowShare[kModes] = {};                          // of the map drawn again a frame
};

// The frame each mode drew last, for the eye.
void WriteShots(const std::string& phase, DrawMode (&modes)[kModes], eng::World& world,
                const eng::GlFunctions& gl) {
    const char* prefix = std::getenv("MELDHEAP_BENCH_PNG");
    if (!prefix || !*prefix) return;
    for (DrawMode& m : modes) {
        if (m.submitCpu.empty()) continue;  // has not drawn this phase yet
        m.renderer->Render(world, &m.list);
        eng::Screenshot::WritePng(eng::Screenshot::Capture(gl, kWidth, kHeight),
                                  std::string(prefix) + "-" + phase + "-" + m.name + ".png");
    }
}

Phase Collect(const std::string& name, DrawMode (&modes)[kModes]) {
    Phase p;
    p.name = name;
    for (int m = 0; m < kModes; ++m) {
        p.cpu[m] = Summarise(modes[m].submitCpu);
        p.own[m] = Summarise(modes[m].ownCpu);
        p.wall[m] = Summarise(modes[m].frameWall);
        p.step[m] = Summarise(modes[m].stepWall);
        p.gpu[m] = Summarise(modes[m].gpuWall);
        p.draws[m] = modes[m].draws;
        p.frames[m] = modes[m].submitCpu.size();
        const double perFrame = 1e-6 / static_cast<double>(std::max<size_t>(p.frames[m], 2) - 1);
        p.driverGl[m] = (modes[m].driverLast.gl - modes[m].driverFirst.gl) * perFrame;
        p.driverRaster[m] = (modes[m].driverLast.raster - modes[m].driverFirst.raster) * perFrame;
        constexpr double kMapTexels = 1024.0 * 1024.0;  // the renderer's default map
        p.shadowShare[m] =
            modes[m].shadowTexels / kMapTexels / static_cast<double>(std::max<size_t>(p.frames[m], 1));
        for (int i = 0; i < kGlSlots; ++i)
            if (gGlNames[i] && modes[m].byCall[i] > 0)
                p.calls[m].emplace_back(
                    modes[m].byCall[i] / static_cast<double>(std::max<size_t>(p.frames[m], 1)), gGlNames[i]);
        std::sort(p.calls[m].rbegin(), p.calls[m].rend());
        modes[m].Reset();
    }
    return p;
}

void PrintPhases(const std::vector<Phase>& phases, const DrawMode (&modes)[kModes]) {
    std::printf("\n1. level %d drawn at %dx%d offscreen (GPU waited for each frame), ms\n", kLevel, kWidth,
                kHeight);
    std::printf(
        "   submit: main-thread CPU of the canvas list and the render calls; ours: the same less the CPU\n"
        "   inside GL calls (llvmpipe shades vertices on this thread); frame: step + submit + GPU\n");
    std::printf("%-8s %-9s %6s %8s %8s %8s %8s %8s %8s %6s %6s %6s %6s %6s %6s\n", "phase", "mode", "frames",
                "submit", "p99", "ours", "p99", "frame", "p99", "draws", "step", "gpu", "glthr", "raster",
                "map");
    const auto ratio = [](double base, double now) { return base / std::max(now, 1e-9); };
    for (const Phase& p : phases) {
        for (int m = 0; m < kModes; ++m)
            std::printf(
                "%-8s %-9s %6zu %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %6d %6.2f %6.2f %6.2f %6.2f %5.1f%%\n",
                p.name.c_str(), modes[m].name, p.frames[m], p.cpu[m].median, p.cpu[m].p99, p.own[m].median,
                p.own[m].p99, p.wall[m].median, p.wall[m].p99, p.draws[m], p.step[m].median, p.gpu[m].median,
                p.driverGl[m], p.driverRaster[m], 100 * p.shadowShare[m]);
        std::printf("%-8s %-9s %6s %7.2fx %7.2fx %7.2fx %7.2fx %7.2fx %7.2fx\n", p.name.c_str(), "ratio", "",
                    ratio(p.cpu[1].median, p.cpu[0].median), ratio(p.cpu[1].p99, p.cpu[0].p99),
                    ratio(p.own[1].median, p.own[0].median), ratio(p.own[1].p99, p.own[0].p99),
                    ratio(p.wall[1].median, p.wall[0].median), ratio(p.wall[1].p99, p.wall[0].p99));
    }
    std::printf(
        "(median and p99 of each frame; step and gpu: medians of the step and of the wait for the GPU;\n"
        " loop: the batched renderer swapped as the game's loop does (after the next step), the GPU waited\n"
        " for a frame later, its frame is the loop's period and its gpu the wait at the swap; it calls GL\n"
        " untimed, so its submit carries no stopwatch and its ours is the same figure; ratio: baseline /\n"
        " batched;\n"
        " glthr, raster: CPU a frame of Mesa's GL thread and of llvmpipe's raster threads together; batched\n"
        " and baseline draw the same frames in turn, so each of theirs is the two together; map: the share\n"
        " of the shadow map drawn again a frame)\n");
    if (!std::getenv("MELDHEAP_TRACE_GL")) return;
    for (const Phase& p : phases)
        for (int m = 0; m < kModes; ++m) {
            std::printf("%-8s %-9s inside GL, ms a frame:", p.name.c_str(), modes[m].name);
            for (size_t i = 0; i < p.calls[m].size() && i < 6; ++i)
                std::printf(" %s %.3f", p.calls[m][i].second, p.calls[m][i].first);
            std::printf("\n");
        }
}

// The drawn frames. Returns false when no GL context could be made or the level could not be played.
bool DrawnFrames(bool quick) {
    eng::WindowConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.vsync = false;
    auto window = eng::SdlWindow::Create(cfg);
    if (!window) {
        std::fprintf(stderr, "bench_frame: no GL context\n");
        return false;
    }
    DrawMode modes[kModes];
    modes[0].name = "batched";
    modes[1].name = "baseline";
    modes[2].name = "loop";
    modes[2].swap = window.get();
    eng::RenderSettings baseline;
    baseline.baseline = true;
    const eng::GlFunctions gl = TimedGl(window->Gl());
    modes[0].renderer = std::make_unique<eng::Renderer>(gl);
    modes[1].renderer = std::make_unique<eng::Renderer>(gl, baseline);
    // The game's own GL functions, with no stopwatch around each call (two thread-clock reads a call,
    // about a microsecond, which the other modes' submit carries): its submit is what the game spends.
    modes[2].renderer = std::make_unique<eng::Renderer>(window->Gl());
    bool looping = false;  // the loop's pass: only its renderer draws

    Session session(BotOptions());
    session.UseSimulatedClock(kClockStartMs);
    bool drawing = false;
    uint64_t drawn = 0;
    double stepStart = 0;
    session.beforeFrame = [&] {
        session.World().GetService<eng::Screen>().SetSize(kWidth, kHeight);
        stepStart = WallMs();
    };
    session.afterFrame = [&] {
        const double stepMs = WallMs() - stepStart;
        if (!drawing) return;
        ++drawn;
        // Alternate who goes first: neither always finds the caches warm.
        if (looping) {
            modes[2].Draw(session.World(), gl, stepMs);
            return;
        }
        const int first = static_cast<int>(drawn & 1);
        modes[first].Draw(session.World(), gl, stepMs);
        modes[1 - first].Draw(session.World(), gl, stepMs);
    };
    std::vector<Phase> phases;

    // Settled: a returning player who unlocked the level starts it from the menu with its button, closes
    // the rules with theirs, and the heap falls asleep.
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(kLevel);
    DataMgr::SetLevel(kLevel);
    session.Restart();  // the next launch reads the store
    const auto stepUntil = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) session.Step();
        return done();
    };
    const auto press = [&](const char* command) {
        return stepUntil([&] { return CommandButton::FindActive(session.World(), command) != nullptr; },
                         600) &&
               (CommandButton::FindActive(session.World(), command)->Press(), true);
    };
    const bool playing =
        stepUntil([] { return GameMgr::Instance && GameMgr::Instance->state == GAME_STATE::MENU; }, 600) &&
        press("LevelMode") && stepUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 60 * 60) &&
        press("RuleClose") && stepUntil([&] { return InPlay() && HeapAsleep(session.World()); }, 60 * 60);
    if (!playing) {
        std::fprintf(stderr, "bench_frame: level %d never came to a settled heap in play\n", kLevel);
        return false;
    }
    drawing = true;
    session.Step(10);  // uploads and shader variants
    for (DrawMode& m : modes) m.Reset();
    session.Step(quick ? 30 : 300);
    WriteShots("settled", modes, session.World(), gl);
    looping = true;
    session.Step(10);
    modes[2].Reset();
    session.Step(quick ? 30 : 300);
    looping = false;
    phases.push_back(Collect("settled", modes));

    // Taps: the bot plays the level from the menu; the first frames of its play are drawn.
    drawing = false;
    session.Restart();
    AutoPlayer bot(session, 21);
    const uint64_t tapFrames = quick ? 60 : 600;
    session.afterFrame = [&, inner = session.afterFrame] {
        drawing = InPlay() && drawn < tapFrames;
        inner();
    };
    drawn = 0;
    bot.Play(kLevel);
    // The same play again (the same seed and clock), drawn as the loop draws.
    drawing = false;
    looping = true;
    drawn = 0;
    session.Restart();
    AutoPlayer again(session, 21);
    again.Play(kLevel);
    looping = false;
    phases.push_back(Collect("taps", modes));
    session.afterFrame = nullptr;
    session.beforeFrame = nullptr;
    PrintPhases(phases, modes);
    return true;
}

// The offscreen memory: the loop --screenshot runs, unchanged, for 2,400 frames of level 21.
void OffscreenMemory(bool quick) {
    eng::WindowConfig cfg;
    cfg.hidden = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.vsync = false;
    auto window = eng::SdlWindow::Create(cfg);
    if (!window) return;
    AppOptions o = BotOptions();
    o.level = kLevel;
    GameApp app(o);
    DataMgr::SetGameGuide_1(false);
    app.Start(kWidth, kHeight);
    eng::CanvasDrawBuilder builder;
    eng::DrawList2D list;
    long at100 = 0, atEnd = 0, atPoured = 0;
    int pouredAt = 0;  // the first frame with the whole heap laid out
    const int frames = quick ? 300 : 2400;
    const double t0 = WallMs();
    {
        eng::Renderer renderer(window->Gl());
        eng::DesktopLoop loop(app.World(), *window, renderer);
        loop.SetFixedDelta(1.0f / 60.0f);
        loop.SetInterface([&]() -> const eng::DrawList2D* {
            builder.Build(app.World(), list);
            return &list;
        });
        for (int i = 1; i <= frames; ++i) {
            loop.Frame();
            if (i == 100) at100 = ResidentKb();
            const bool poured = InPlay() || (TileMgr::Instance && !TileMgr::Instance->Creating() &&
                                             !TileMgr::Instance->tiles_All.empty());
            if (poured && pouredAt == 0) {
                pouredAt = i;
                atPoured = ResidentKb();
            }
        }
        atEnd = ResidentKb();
    }
    const double seconds = (WallMs() - t0) / 1000;
    std::printf(
        "\n2. offscreen loop, %d frames in %.1f s: resident %.1f MB at frame 100, %.1f MB at frame %d "
        "(%+.1f %%)\n",
        frames, seconds, at100 / 1024.0, atEnd / 1024.0, frames,
        100.0 * static_cast<double>(atEnd - at100) / static_cast<double>(std::max(at100, 1L)));
    // Frame 100 may still be pouring the heap: what grows after the last tile is laid out is what counts.
    if (pouredAt > 0)
        std::printf(
            "   the heap laid out at frame %d: %.1f MB, to frame %d %+.1f %%\n", pouredAt, atPoured / 1024.0,
            frames,
            100.0 * static_cast<double>(atEnd - atPoured) / static_cast<double>(std::max(atPoured, 1L)));
}

// The headless bot run. Returns the number of allocations in play.
long long HeadlessBot() {
    Session session(BotOptions());
    session.UseSimulatedClock(kClockStartMs);
    long long before = 0, inPlay = 0, framesInPlay = 0, framesAllocating = 0, worst = 0;
    long long saves = 0, saveAllocations = 0;
    double totalMs = 0, physicsMs = 0, botMs = 0, lastEnd = 0, saveMs = 0;
    bool counted = false;
    int writesBefore = 0;
    const auto writes = [] { return ResumeMgr::Instance ? ResumeMgr::Instance->Writes() : 0; };
    const bool trace = std::getenv("MELDHEAP_TRACE_ALLOC") != nullptr;
    session.beforeFrame = [&] {
        if (lastEnd > 0) botMs += WallMs() - lastEnd;
        counted = InPlay();
        gTrace.on = trace && counted;
        before = gAllocations.load();
        writesBefore = writes();
    };
    session.afterFrame = [&] {
        const long long n = gAllocations.load() - before;
        gTrace.on = false;
        lastEnd = WallMs();
        if (!counted || !InPlay()) return;
        if (writes() != writesBefore) {
            ++saves;
            saveAllocations += n;
            saveMs += session.World().LastFrame().total * 1e3;
            return;
        }
        ++framesInPlay;
        inPlay += n;
        framesAllocating += n > 0 ? 1 : 0;
        worst = std::max(worst, n);
        const eng::FrameTimings& t = session.World().LastFrame();
        totalMs += t.total * 1e3;
        physicsMs += t.physics * 1e3;
    };
    AutoPlayer bot(session, 21);
    const double t0 = WallMs();
    const AutoPlayer::Result r = bot.Play(kLevel);
    const double seconds = (WallMs() - t0) / 1000;
    session.afterFrame = nullptr;
    session.beforeFrame = nullptr;
    if (trace) gTrace.Print(25);
    const double gameMs = totalMs - physicsMs;
    std::printf("\n3. headless, the bot plays: %s (%.1f s of play in %.1f s, %.0fx real time)\n",
                AutoPlayer::Describe(r).c_str(), static_cast<double>(framesInPlay) / 60, seconds,
                static_cast<double>(framesInPlay) / 60 / std::max(seconds, 1e-9));
    std::printf(
        "   per frame in play: %.4f ms in all, physics %.4f ms, the game's share %.4f ms = %.1f %% of the "
        "physics step; the bot's planning %.4f ms\n",
        totalMs / static_cast<double>(std::max(framesInPlay, 1LL)),
        physicsMs / static_cast<double>(std::max(framesInPlay, 1LL)),
        gameMs / static_cast<double>(std::max(framesInPlay, 1LL)), 100.0 * gameMs / std::max(physicsMs, 1e-9),
        botMs / static_cast<double>(std::max(framesInPlay, 1LL)));
    std::printf(
        "   heap allocations in play: %lld in %lld frames (%.3f a frame, %lld frames allocate, at most "
        "%lld)\n",
        inPlay, framesInPlay, static_cast<double>(inPlay) / static_cast<double>(std::max(framesInPlay, 1LL)),
        framesAllocating, worst);
    std::printf("   frames that save the level: %lld, %.1f allocations and %.3f ms a frame\n", saves,
                static_cast<double>(saveAllocations) / static_cast<double>(std::max(saves, 1LL)),
                saveMs / static_cast<double>(std::max(saves, 1LL)));
    return inPlay;
}

}  // namespace

// Out of line: inlined into the library's own code, malloc/free would look mismatched to the compiler.
__attribute__((noinline)) void* operator new(std::size_t n) {
    ++gAllocations;
    gTrace.Record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    bool quick = false;
    std::vector<std::string> parts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            parts.emplace_back(argv[i]);
    }
    const auto runs = [&](const char* part) {
        return parts.empty() || std::find(parts.begin(), parts.end(), part) != parts.end();
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    bench::LogErrorsOnly();
    if (runs("drawn") && !DrawnFrames(quick)) return 1;
    if (runs("offscreen")) OffscreenMemory(quick);
    if (!runs("bot")) return 0;
    const long long allocations = HeadlessBot();
    if (allocations > 0) {
        std::printf("FAILED: frames in play allocate\n");
        return 1;
    }
    return 0;
}
