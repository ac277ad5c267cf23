/*
 * Runs one session through the driver's text commands and compares the JSON that "state" returns
 * before and after one daily mission is claimed by pressing buttons. The launch state, preference
 * store and random seed are set before the session is built, so it finds them in place.
 */
#include <gtest/gtest.h>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"

namespace {

using Json = nlohmann::ordered_json;

// The missions and both rank lists as the driver reports them, claimed through the popup's buttons.
TEST(SnapshotMeta, MissionsAndRankListsOfAReturningPlayer) {
    LaunchState::Reset();
    eng::ScopedPrefStore store;
    eng::Random::Seed(11);
    Session session{AppOptions{}};
    Driver d(session);
    bool quit = false;
    const auto run = [&](const std::string& line) { return d.Execute(line, quit); };
    // Without this preference a new session goes to the tutorial's rules instead of the menu, so
    // it is written before the restart.
    ASSERT_TRUE(run("pref GameGuide int 1")["ok"]);
    ASSERT_TRUE(run("restart")["ok"]);
    ASSERT_TRUE(run("until view=MENU 10")["ok"]);
    run("wait 1");

    const Json first = run("state");
    const Json& missions = first["missions"];
    ASSERT_EQ(missions["daily"].size(), 3u);
    // Equality of ordered_json objects takes key order into account, so an entry must have exactly
    // these keys in this order.
    EXPECT_EQ(missions["daily"][0],
              (Json{{"current", 1}, {"target", 1}, {"claimed", false}, {"claimable", true}}));
    EXPECT_EQ(missions["daily"][1],
              (Json{{"current", 0}, {"target", 5}, {"claimed", false}, {"claimable", false}}));
    EXPECT_EQ(missions["achievements"][1], (Json{{"current", 0}, {"target", 10}, {"claimable", false}}));
    EXPECT_EQ(missions["sign"], true);
    const Json& ranks = first["ranks"];
    EXPECT_EQ(ranks["levelRankIndex"], 8);
    ASSERT_EQ(ranks["level"].size(), 8u);
    // levelRankIndex counts from 1: place 8 is the element at index 7.
    EXPECT_EQ(ranks["level"][7], (Json{{"rank", 999999}, {"name", "我"}, {"value", 0}, {"player", true}}));
    EXPECT_TRUE(ranks["score"].empty());

    // The day's sign-in greets the player first.
    ASSERT_TRUE(run("until popup=DAILY 3")["ok"]);
    run("wait 0.5");
    ASSERT_TRUE(run("press DailyClose")["ok"]);
    run("wait 0.5");
    ASSERT_TRUE(run("press Mission")["ok"]);
    ASSERT_TRUE(run("until popup=MISSION 2")["ok"]);
    run("wait 0.5");
    // Button numbers start at 1, so DailyMission1 claims daily[0].
    ASSERT_TRUE(run("press DailyMission1")["ok"]);
    run("wait 0.5");
    const Json claimed = run("state");
    EXPECT_EQ(claimed["missions"]["daily"][0]["claimed"], true);
    EXPECT_EQ(claimed["missions"]["daily"][0]["claimable"], false);
    EXPECT_EQ(claimed["missions"]["sign"], false);
    LaunchState::Reset();
}

}  // namespace
