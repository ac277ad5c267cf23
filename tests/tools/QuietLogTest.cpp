#include <gtest/gtest.h>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "support/LogCapture.h"

namespace {

// A returning player's launch to the menu and the two entry rewards claimed: nothing on these normal
// paths is an error, and only --debug adds the development lines (the bridge's calls, the notes).
TEST(QuietLog, APlayersLaunchLogsAFewLinesAndNoErrorsOnlyDebugAddsTheRest) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "a player's game");
        LaunchState::Reset();
        eng::Random::Seed(2);
        eng::ScopedPrefStore store;
        store.Store().SetInt("GameGuide", 1);  // the tutorial is done
        LogCapture log;
        AppOptions o;
        o.debug = debug;
        {
            Session session(o);
            Driver d(session);
            bool quit = false;
            ASSERT_TRUE(d.Execute("until view=MENU 10", quit)["ok"]);
            ASSERT_TRUE(d.Execute("wait 1", quit)["ok"]);
            // The day's sign-in greets the player first; each claim shows what it gave in a dialog.
            for (const char* line : {"until popup=DAILY 3", "wait 0.5", "press DailyClose", "wait 0.5",
                                     "press InstallReward", "wait 0.5", "press GetInstallReward", "wait 1",
                                     "press OtherReward", "wait 0.5", "press CommonUse", "wait 0.5",
                                     "press GetCommonUse", "wait 1", "press OtherReward", "wait 0.5"})
                ASSERT_TRUE(d.Execute(line, quit)["ok"]) << line;
        }
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_EQ(log.Contains("getChannel"), debug);
        EXPECT_EQ(log.Contains("changeState"), debug);
        EXPECT_EQ(log.Contains("抖音平台点击跳转至埋点数据分析(其他平台忽略)"), debug);
        EXPECT_EQ(log.Contains("添加桌面激励内容，按需修改"), debug);
        EXPECT_EQ(log.Contains("入口激励内容，按需修改"), debug);
        if (!debug) {
            EXPECT_LE(log.lines.size(), 2u) << log.lines.size() << " lines, the first: " << log.lines.front();
        }
        LaunchState::Reset();
    }
}

}  // namespace
