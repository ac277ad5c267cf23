/*
 * Runs the driver on level 2 with and without the debug option and compares what the cheat panel
 * offers. Each test calls Start, gets past the rules with ReachPlay, then sends presses and keys
 * as command lines and reads the JSON answers.
 */
#include <gtest/gtest.h>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"

namespace {

using Json = nlohmann::ordered_json;

// QA jumps states through the driver: with --debug the cheat panel's buttons are pressed by their labels.
class DriverCheats : public ::testing::Test {
protected:
    // The launch state and the random seed are set before the session exists, so its launch starts
    // from the same point each time.
    void Start(bool debug) {
        LaunchState::Reset();
        eng::Random::Seed(5);
        AppOptions o;
        o.level = 2;
        o.debug = debug;
        session = std::make_unique<Session>(o);
        driver = std::make_unique<Driver>(*session);
    }
    ~DriverCheats() override {
        // The driver was built on a reference to the session, so it goes first.
        driver.reset();
        session.reset();
        LaunchState::Reset();
    }
    Json Run(const std::string& line) {
        bool quit = false;
        return driver->Execute(line, quit);
    }
    // A failed ASSERT leaves only this function; callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void ReachPlay() {
        ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
        ASSERT_TRUE(Run("wait 0.5")["ok"]);
        ASSERT_TRUE(Run("press RuleClose")["ok"]);
        ASSERT_TRUE(Run("until state=GAME 5")["ok"]);
    }

    eng::ScopedPrefStore store;
    std::unique_ptr<Session> session;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverCheats, PressReachesThePanelsButtonsByTheirLabels) {
    Start(true);
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    EXPECT_EQ(Run("state")["cheats"]["shown"], false);
    // The panel exists but is closed: its buttons are known by label and answered as hidden, not
    // as unbound.
    const Json hidden = Run("press 槽位占满");
    EXPECT_FALSE(hidden["ok"]);
    EXPECT_EQ(hidden["error"], "press 槽位占满: the button 槽位占满 is hidden");
    ASSERT_TRUE(Run("key Escape")["ok"]);
    EXPECT_EQ(Run("state")["cheats"]["shown"], true);
    const Json pressed = Run("press 槽位占满");
    ASSERT_TRUE(pressed["ok"]) << pressed.dump();
    EXPECT_TRUE(Run("until state=SELECTED 1")["ok"]);
}

TEST_F(DriverCheats, AreNotThereWithoutTheDebugSwitch) {
    Start(false);
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    const Json s = Run("state");
    EXPECT_TRUE(s["cheats"].is_null());
    EXPECT_EQ(Run("press 槽位占满")["error"], "press 槽位占满: no button is bound to 槽位占满");
    ASSERT_TRUE(Run("key Escape")["ok"]);
    // Without the panel, Escape opens the settings popup instead.
    EXPECT_TRUE(Run("until popup=SETTING 1")["ok"]);
}

}  // namespace
