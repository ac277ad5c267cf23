// Cold start of the game to its first frame shown, next to a bare SDL + GL program that opens the same
// 540 x 960 window and shows one cleared frame: the floor of this machine. Each run is a new process
// (offscreen video driver, no shader cache); the time runs from the spawn to the child's "first frame
// shown" log line, so tearing down is not counted. The two alternate, and each pair gives a ratio.
// Run from a Release build:  bench_start [runs] [game executable]  (default 15 runs of this build's game;
// another executable with --quit-after, an older build say, is timed the same way).
// bench_start --bare is the bare program itself.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

constexpr const char* kMarker = "first frame shown";

int Bare() {
    eng::WindowConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    auto window = eng::SdlWindow::Create(cfg);
    if (!window) return 1;
    const eng::GlFunctions& gl = window->Gl();
    gl.ClearColor(0.1f, 0.2f, 0.25f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    window->Swap();
    eng::Log::Info(std::string("window: ") + kMarker);
    return 0;
}

// Milliseconds from the spawn to the marker on the child's standard error; negative when it never came.
double TimeToFirstFrame(const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    double ms = -1;
    if (spawned == 0) {
        std::string seen;
        char buf[4096];
        ssize_t n = 0;
        while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) {
            seen.append(buf, static_cast<size_t>(n));
            if (ms < 0 && seen.find(kMarker) != std::string::npos)
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count();
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (ms < 0)
            std::fprintf(stderr, "bench_start: %s showed no frame:\n%s\n", args[0].c_str(), seen.c_str());
    }
    close(pipeFd[0]);
    return ms;
}

struct Stats {
    double median = 0, p99 = 0, min = 0;
};

Stats Summarise(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return Bare();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "meldheap-bench-start";
    std::filesystem::remove_all(data);
    const std::string app = argc > 2 ? argv[2] : MELDHEAP_APP;
    const std::vector<std::string> game = {app, "--window",   "540x960",    "--quit-after",
                                           "1", "--data-dir", data.string()};
    const std::vector<std::string> bare = {argv[0], "--bare"};
    TimeToFirstFrame(game);  // warm-up: the page cache, and a store that exists
    TimeToFirstFrame(bare);
    std::vector<double> gameMs, bareMs, ratio;
    for (int i = 0; i < runs; ++i) {
        const double g = TimeToFirstFrame(game), b = TimeToFirstFrame(bare);
        if (g < 0 || b < 0) return 1;
        gameMs.push_back(g);
        bareMs.push_back(b);
        ratio.push_back(g / b);
    }
    std::filesystem::remove_all(data);
    const Stats g = Summarise(gameMs), b = Summarise(bareMs), r = Summarise(ratio);
    std::printf("start to the first frame shown, 540x960 offscreen, %d runs each (ms)\n", runs);
    std::printf("%-10s %8s %8s %8s\n", "", "median", "p99", "best");
    std::printf("%-10s %8.1f %8.1f %8.1f\n", "game", g.median, g.p99, g.min);
    std::printf("%-10s %8.1f %8.1f %8.1f\n", "bare", b.median, b.p99, b.min);
    std::printf("%-10s %7.2fx %7.2fx %7.2fx\n", "ratio", r.median, r.p99, r.min);
    return 0;
}
