#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "data/TempDir.h"
#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "game/flow/DataMgr.h"
#include "game/flow/GameMgr.h"
#include "game/flow/PopupMgr.h"
#include "game/flow/ResumeMgr.h"
#include "game/puzzle/TileMgr.h"

namespace {

using Json = nlohmann::ordered_json;

// What the player process tells the test across the kill: the time it had played, frame by frame.
struct Shared {
    std::atomic<float> levelTimer{0};
    std::atomic<int> frames{0};
};

bool Ok(Driver& d, const std::string& line) {
    bool quit = false;
    return d.Execute(line, quit)["ok"].get<bool>();
}

int FirstTappable(Driver& d) {
    bool quit = false;
    const Json s = d.Execute("state", quit);
    for (const auto& t : s["heap"])
        if (t["state"] == "NORMAL" && t["tappable"]) return t["i"];
    return -1;
}

// A player on the store in `dir`: goes back into the level it finds, or starts level 3, and plays on
// (a tap now and then, a revive when the bar fills) until it is killed.
[[noreturn]] void RunPlayer(const std::filesystem::path& dir, Shared* shared) {
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    eng::ScopedPrefStore store(eng::PrefStore::OpenDirectory(dir));
    LaunchState::Reset();
    eng::Random::Seed(7);
    DataMgr::SetGameGuide_1(false);
    DataMgr::SetLevel_Unlocks(std::max(3, DataMgr::Level_Unlocks()));
    Session session(AppOptions{});
    Driver driver(session, nullptr);
    if (!Ok(driver, "wait 2.5")) _exit(2);
    if (ResumeMgr::Instance->Prompting()) {
        if (!Ok(driver, "press ResumeGame")) _exit(3);
    } else {
        if (!Ok(driver, "until view=MENU 10")) _exit(4);
        PopupMgr::Hide(GAME_POPUP::NONE);
        Ok(driver, "wait 0.5");
        DataMgr::SetLevel(3);
        GameMgr::Instance->Game_Ready(true, false, false);
    }
    for (int frame = 0;; ++frame) {
        Ok(driver, "step 1");
        const GameMgr& g = *GameMgr::Instance;
        shared->levelTimer = g.levelTimer;
        shared->frames = frame;
        if (frame % 40 != 0) continue;
        if (PopupMgr::IsOpen(GAME_POPUP::RULE)) Ok(driver, "press RuleClose");
        if (g.state == GAME_STATE::SELECTED) Ok(driver, "press SelectReward");
        if (g.state == GAME_STATE::RESULT) _exit(5);  // not expected this soon; the test reads it
        if (g.state == GAME_STATE::GAME)
            if (const int i = FirstTappable(driver); i >= 0) Ok(driver, "tap_tile " + std::to_string(i));
    }
}

// The game killed without warning (SIGKILL, as the phone's system does) at moments of a level comes
// back to that level each time, having lost no more than the autosave interval of play.
TEST(ResumeKilled, ALevelKilledMidPlayComesBackWithAtMostTheSaveIntervalLost) {
    TempDir dir;
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    new (shared) Shared;
    const float targets[] = {4.5f, 11.0f};  // seconds played when each kill comes
    for (float target : targets) {
        SCOPED_TRACE("killed after " + std::to_string(target) + " s");
        shared->levelTimer = 0;
        shared->frames = 0;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunPlayer(dir.Path(), shared);
        for (int waited = 0; shared->levelTimer < target && waited < 120000; ++waited) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0)
                << "the player ended by itself: " << WEXITSTATUS(status);
            usleep(1000);
        }
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        const float played = shared->levelTimer;
        ASSERT_GE(played, target);

        eng::ScopedPrefStore store(eng::PrefStore::OpenDirectory(dir.Path()));
        LaunchState::Reset();
        {
            Session session(AppOptions{});
            Driver driver(session, nullptr);
            ASSERT_TRUE(Ok(driver, "wait 2.5"));
            ASSERT_TRUE(ResumeMgr::Instance->Prompting());
            const float resumed = GameMgr::Instance->levelTimer;
            EXPECT_LE(resumed, played + 1e-3f);
            EXPECT_GE(resumed, played - 5) << "more than 5 s of play lost";
            EXPECT_FALSE(TileMgr::Instance->tiles_All.empty() && !TileMgr::Instance->Creating());
        }
        LaunchState::Reset();
    }
    munmap(shared, sizeof(Shared));
}

}  // namespace
