#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "support/EnvVar.h"
#include "support/LogCapture.h"

namespace {

// --level, --challenge and --arcade jump ahead of the saved game: without --data-dir they play on a copy in
// memory and the save keeps what it had; a folder given with --data-dir is played on for real.
TEST(JumpAheadStart, PlaysOnACopyOfTheSaveUnlessAFolderIsGiven) {
    const struct {
        const char* name;
        int level;
        bool challenge;
        int arcade;
        bool dataDir;
    } cases[] = {{"--level 9999", 9999, false, 0, false},
                 {"--challenge", 0, true, 0, false},
                 {"--arcade 7", 0, false, 7, false},
                 {"--level 9999 --data-dir", 9999, false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto saved = eng::PrefStore::OpenDirectory(dir.Path());
            saved->SetInt("LevelUnlocks", 3);
            saved->SetInt("Level", 3);
        }
        LaunchState::Reset();
        eng::Random::Seed(4);
        LogCapture log;
        // The player's save is the current store, as the default folder's would be.
        eng::ScopedPrefStore player(eng::PrefStore::OpenDirectory(dir.Path()));
        AppOptions o;
        o.level = c.level;
        o.challenge = c.challenge;
        o.arcadeFrom = o.arcadeTo = c.arcade;
        if (c.dataDir) o.dataDir = dir.Path().string();
        GameApp::ConfigureProcess(o);
        EXPECT_EQ(eng::PrefStore::Current().File().empty(), !c.dataDir);
        {
            Session session(o);
            Driver d(session);
            bool quit = false;
            if (c.arcade > 0) {
                ASSERT_TRUE(d.Execute("until view=ARCADE 10", quit)["ok"]);
                EXPECT_EQ(d.Execute("state", quit)["data"]["ArcadeLevel"], 7);
                EXPECT_EQ(d.Execute("state", quit)["mode"], "ARCADE");
            } else {
                ASSERT_TRUE(d.Execute("until popup=RULE 10", quit)["ok"]);
                EXPECT_EQ(d.Execute("state", quit)["data"]["Level_Unlocks"], c.challenge ? 3 : 9999);
                EXPECT_EQ(d.Execute("state", quit)["mode"], c.challenge ? "CHALLENGE" : "LEVEL");
            }
        }
        eng::PrefStore::SetCurrent(nullptr);
        const auto after = eng::PrefStore::OpenDirectory(dir.Path());
        EXPECT_EQ(after->GetInt("LevelUnlocks"), c.dataDir ? 9999 : 3);
        EXPECT_EQ(after->GetInt("ArcadeLevel", 1), 1);
        EXPECT_EQ(after->GetInt("GameGuide", 0), c.dataDir ? 1 : 0);  // the tutorial stays pending
        EXPECT_EQ(log.Contains("in memory; --level, --challenge and --arcade keep nothing"), !c.dataDir);
        LaunchState::Reset();
    }
}

// Without --data-dir the default folder's save is read, not opened for writing: where there is none, the
// run leaves none behind (an empty one would be a new game the player never started).
TEST(JumpAheadStart, TouchesNoFileInTheDefaultFolder) {
    const struct {
        const char* name;
        int level;
        bool challenge;
        int arcade;
        bool saved;
    } cases[] = {{"--level, no save yet", 12, false, 0, false},
                 {"--challenge, no save yet", 0, true, 0, false},
                 {"--arcade, no save yet", 0, false, 7, false},
                 {"--level, a save there", 12, false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir xdg;
        const EnvVar home("XDG_DATA_HOME", xdg.Path().c_str());
        const std::filesystem::path file = eng::PrefStore::DefaultDirectory() / eng::PrefStore::kFileName;
        if (c.saved) eng::PrefStore::OpenFile(file)->SetInt("LevelUnlocks", 3);
        LogCapture log;
        const eng::ScopedPrefStore none(nullptr);  // as a launch finds it: the default not opened yet
        AppOptions o;
        o.level = c.level;
        o.challenge = c.challenge;
        o.arcadeFrom = o.arcadeTo = c.arcade;
        GameApp::ConfigureProcess(o);
        EXPECT_TRUE(eng::PrefStore::Current().File().empty());
        EXPECT_EQ(eng::PrefStore::Current().GetInt("LevelUnlocks", 1), c.saved ? 3 : 1);
        EXPECT_EQ(std::filesystem::exists(file), c.saved);
        EXPECT_TRUE(log.Contains("--level, --challenge and --arcade keep nothing"));
    }
}

}  // namespace
