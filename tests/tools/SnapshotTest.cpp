#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"

namespace {

using Json = nlohmann::ordered_json;

std::set<std::string> Keys(const Json& j) {
    std::set<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.insert(it.key());
    return out;
}

class SnapshotKeys : public ::testing::Test {
protected:
    SnapshotKeys() {
        LaunchState::Reset();
        eng::Random::Seed(7);
    }
    ~SnapshotKeys() override { LaunchState::Reset(); }
    Json Run(Driver& d, const std::string& line) {
        bool quit = false;
        return d.Execute(line, quit);
    }
    eng::ScopedPrefStore store;
};

// A reader written against one snapshot works on every other: the keys are there before the game
// scene is, null until their manager exists.
TEST_F(SnapshotKeys, TheSameKeysFromFrameZeroNullUntilTheirManagerIsThere) {
    Session session{AppOptions{}};
    Driver d(session);
    const Json first = Run(d, "state");
    EXPECT_EQ(first["frame"], 0);
    EXPECT_TRUE(first["state"].is_null());
    EXPECT_TRUE(first["heap"].is_null());
    ASSERT_TRUE(Run(d, "until popup=RULE 10")["ok"]);
    const Json later = Run(d, "state");
    EXPECT_EQ(Keys(first), Keys(later));
    EXPECT_EQ(later["state"], "PAUSED");
    EXPECT_TRUE(later["heap"].is_array());
}

// The tutorial's rules: the labels showing by field name or scene path, and only the buttons a tap
// reaches (the play view's buttons are under the dialog).
TEST_F(SnapshotKeys, TextsAndButtonsAreWhatTheScreenShows) {
    Session session{AppOptions{}};
    Driver d(session);
    ASSERT_TRUE(Run(d, "until popup=RULE 10")["ok"]);
    Run(d, "wait 0.5");
    const Json s = Run(d, "state");
    EXPECT_EQ(s["texts"]["text_Level"], "关卡：1");
    EXPECT_EQ(s["texts"]["UICanvas/Popups/Rule/Content/Ribbon/Title"], "游戏规则");
    EXPECT_EQ(s["texts"]["countdown.text_Timer"], "03:00");
    EXPECT_FALSE(s["texts"].contains("text_FailTitles"));  // the result popup is closed
    const std::set<std::string> buttons(s["buttons"].begin(), s["buttons"].end());
    EXPECT_EQ(buttons, std::set<std::string>{"RuleClose"});
}

}  // namespace
