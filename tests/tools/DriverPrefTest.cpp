/*
 * Drives the pref command against a real store file in a temporary folder, to see that a write
 * reaches both the store and the running game, and that a failing disk is reported. The session
 * and driver are built over that store in the constructor and torn down before it. A fault can be
 * switched on and off between two commands.
 */
#include <gtest/gtest.h>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "game/flow/DataMgr.h"
#include "game/flow/LevelMgr.h"
#include "support/FaultVfs.h"

namespace {

using Json = nlohmann::ordered_json;

// The driver on a game whose store is a file on a disk that can fill up.
class DriverPref : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the folder and the fault layer have to
    // exist before the store opens its file.
    DriverPref() : store(eng::PrefStore::OpenDirectory(dir.Path())) {
        LaunchState::Reset();
        DataMgr::ResetForLaunch();
        eng::Random::Seed(5);
        session = std::make_unique<Session>(AppOptions{});
        driver = std::make_unique<Driver>(*session);
    }
    ~DriverPref() override {
        driver.reset();
        session.reset();
        LaunchState::Reset();
        DataMgr::ResetForLaunch();
    }
    Json Run(const std::string& line) {
        bool quit = false;
        return driver->Execute(line, quit);
    }

    TempDir dir;
    FaultVfs vfs;
    eng::ScopedPrefStore store;
    std::unique_ptr<Session> session;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverPref, ReachesTheRunningGameAsItsOwnWritesDo) {
    ASSERT_TRUE(Run("step 5")["ok"]);
    ASSERT_EQ(DataMgr::Prop1_Count(), 1);  // read and cached by the game
    ASSERT_TRUE(Run("pref Prop1_Count int 7")["ok"]);
    EXPECT_EQ(DataMgr::Prop1_Count(), 7);
    // Gives 7 + 1 = 8. Had the game kept its cached 1, this write would store 2 and lose the
    // driver's value.
    DataMgr::SetPropCount(1, DataMgr::Prop1_Count() + 1);  // the game's next write builds on it
    EXPECT_EQ(eng::PrefStore::Current().GetInt("Prop1_Count"), 8);

    ASSERT_TRUE(Run("pref LevelUnlocks int -3")["ok"]);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 1) << "the setter's bounds hold for the driver too";

    ASSERT_TRUE(Run(
        "pref LevelCompletedData text {\"data\":[{\"level\":4,\"rank\":1,\"time\":50,\"stars\":2}]}")["ok"]);
    // The text is JSON, and the level manager already running has to show the record without a
    // restart.
    EXPECT_EQ(LevelMgr::Instance->Get_LevelCompleted(4).time, 50);
}

TEST_F(DriverPref, AWriteTheStoreRefusesIsAnError) {
    ASSERT_TRUE(Run("step 5")["ok"]);
    vfs.Set(FaultVfs::Fault::DiskFull);
    for (const char* line : {"pref Prop2_Count int 4", "pref GiftTimer text " /* long */}) {
        std::string command = line;
        // The trailing space marks the row that needs its value filled in: 20000 digits, so a long
        // write is tried as well as a short one.
        if (command.ends_with(' ')) command += std::string(20000, '9');
        const Json answer = Run(command);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_NE(answer.value("error", "").find("did not take the write"), std::string::npos)
            << answer.dump();
    }
    vfs.Set(FaultVfs::Fault::None);
    // The same command succeeds once the fault is gone, so a refused write does not leave the
    // store or the driver stuck.
    EXPECT_TRUE(Run("pref Prop2_Count int 4")["ok"]);
}

}  // namespace
