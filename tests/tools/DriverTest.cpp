/*
 * Exercises the driver's line protocol as an outside tool would use it: a text command goes in,
 * the game advances as far as the command asks, and one JSON object comes back. Most tests start
 * on level 2 through the shared fixture and read the effect from a later state snapshot. The
 * tutorial test builds its own session and follows a new player through several launches on one
 * store.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "game/flow/DataMgr.h"
#include "tools/DriverFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class DriverProtocol : public DriverFixture {
protected:
    // Starting on level 2 keeps the tutorial out of the way; the debug flag is passed on for the
    // cheat tests.
    explicit DriverProtocol(bool debug = false) {
        AppOptions o;
        o.level = 2;
        o.debug = debug;
        Start(o, 5);
    }
    // Up to the level in play with its rules closed.
    void ReachPlay() {
        // The order matters: the rules open first, get half a second before their button is
        // pressed, and play starts only once they are closed.
        ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
        ASSERT_TRUE(Run("wait 0.5")["ok"]);
        ASSERT_TRUE(Run("press RuleClose")["ok"]);
        ASSERT_TRUE(Run("until state=GAME 5")["ok"]);
    }
};

// Six lines go in and four answers come out, so a tool can pair answers with commands by counting
// the lines that are not blank.
TEST_F(DriverProtocol, EveryLineGetsExactlyOneJsonAnswer) {
    std::istringstream in("step 2\n\nnonsense\nstate\nquit\nstep 1\n");
    std::ostringstream out;
    driver->Run(in, out);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    for (std::string l; std::getline(lines, l);) answers.push_back(Json::parse(l));
    ASSERT_EQ(answers.size(), 4u);  // the blank line is skipped, nothing after quit runs
    EXPECT_TRUE(answers[0]["ok"]);
    EXPECT_FALSE(answers[1]["ok"]);
    EXPECT_EQ(answers[1]["error"], "unknown command: nonsense");
    // Step 2 ran two frames and the unknown command ran none, so the snapshot stands at frame 2.
    EXPECT_EQ(answers[2]["frame"], 2);
    EXPECT_TRUE(answers[3]["ok"]);
}

TEST_F(DriverProtocol, BadArgumentsAreRefusedAndChangeNothing) {
    struct BadLine {
        const char* line;
        const char* error;
    };
    // The text after each command is a part of the expected error, usually its usage line. Rows
    // such as "step 2x" check that a number with something after it is refused rather than read as
    // 2.
    const BadLine cases[] = {{"step", "step N"},
                             {"step -1", "step N"},
                             {"step 2x", "step N"},
                             {"wait soon", "wait S"},
                             {"until state 3", "key=value"},
                             {"until color=red 1", "key must be"},
                             {"tap 10", "tap X Y"},
                             {"tap_tile 9999", "no tile 9999"},
                             {"drag 1 2 3", "drag X1 Y1 X2 Y2"},
                             {"key Hyper", "unknown key"},
                             {"press NoSuchCommand", "no button is bound"},
                             {"text Nowhere/label", "no object"},
                             {"pref Level float 2", "int or text"},
                             {"pref Level int many", "32-bit"},
                             {"clock soon", "clock MINUTES"},
                             {"seed -4", "seed N"},
                             {"state now", "no arguments"}};
    // The whole list is compared as text afterwards, so a refused pref line that still wrote
    // something would show.
    const std::string prefsBefore = Run("prefs")["prefs"].dump();
    for (const BadLine& c : cases) {
        const uint64_t before = session->Frame();
        const Json r = Run(c.line);
        EXPECT_FALSE(r["ok"]) << c.line;
        EXPECT_NE(r["error"].get<std::string>().find(c.error), std::string::npos) << r.dump();
        // A refusal comes before any frame is run, which lets a tool correct the line and send it
        // again.
        EXPECT_EQ(session->Frame(), before) << c.line;
    }
    EXPECT_EQ(Run("prefs")["prefs"].dump(), prefsBefore);
}

TEST_F(DriverProtocol, SnapshotNamesTheGameState) {
    ReachPlay();
    const Json s = Run("state");
    EXPECT_EQ(s["state"], "GAME");
    EXPECT_EQ(s["mode"], "LEVEL");
    EXPECT_EQ(s["view"], "GAME");
    EXPECT_TRUE(s["popups"].empty());
    EXPECT_EQ(s["data"]["Level"], 2);
    EXPECT_EQ(s["bar"]["slots"], 0);
    ASSERT_FALSE(s["heap"].empty());
    // Every tile has to lie within the two tested screen edges, but being tappable is asked of
    // only one, since tiles can cover each other.
    bool anyTappable = false;
    for (const auto& t : s["heap"]) {
        EXPECT_GE(t["x"].get<double>(), 0);
        EXPECT_LE(t["y"].get<double>(), Session::kHeight);
        anyTappable |= t["tappable"].get<bool>();
    }
    EXPECT_TRUE(anyTappable);
    EXPECT_EQ(s["texts"]["text_Level"], "关卡：2");
}

TEST_F(DriverProtocol, TapTileSendsItToTheBarAndRefusesUnreachableOnes) {
    ReachPlay();
    Run("wait 3");  // let the heap settle
    const Json s = Run("state");
    // Both stay -1 until a tile of their kind turns up, and each keeps the first one found.
    int reachable = -1, hidden = -1;
    for (const auto& t : s["heap"]) {
        if (t["tappable"] && reachable < 0) reachable = t["i"];
        if (!t["tappable"] && hidden < 0) hidden = t["i"];
    }
    ASSERT_GE(reachable, 0);
    // Whether any tile is covered depends on how the heap settled, so this half is checked only
    // when there is one.
    if (hidden >= 0) {
        const Json r = Run("tap_tile " + std::to_string(hidden));
        EXPECT_FALSE(r["ok"]);
        EXPECT_NE(r["error"].get<std::string>().find("not reachable"), std::string::npos);
    }
    ASSERT_TRUE(Run("tap_tile " + std::to_string(reachable))["ok"]);
    Run("wait 0.4");
    const Json after = Run("state");
    // The tile counts as taken if it is in a bar slot or has at least left the heap. With no slot
    // filled yet and the heap one shorter, the sum is 0 + 1 = 1.
    EXPECT_GE(after["bar"]["slots"].get<int>() + (after["heap"].size() < s["heap"].size() ? 1 : 0), 1);
}

TEST_F(DriverProtocol, PrefsAreWrittenAndListedAndRestartReadsThemBack) {
    ASSERT_TRUE(Run("pref Prop3_Count int 7")["ok"]);
    ASSERT_TRUE(Run("pref GiftTimer text 2024/10/5 14:03:22")["ok"]);
    const Json p = Run("prefs");
    EXPECT_EQ(p["prefs"]["Prop3_Count"], 7);
    EXPECT_EQ(p["prefs"]["GiftTimer"], "2024/10/5 14:03:22");
    // The session starts again over the same store, so the 7 read below has to come from what was
    // saved, not from memory.
    ASSERT_TRUE(Run("restart")["ok"]);
    Run("step 5");
    EXPECT_EQ(Run("state")["data"]["Prop3_Count"], 7);
}

TEST_F(DriverProtocol, TextAndActiveByScenePath) {
    ReachPlay();
    const Json roots = Run("active Game");
    EXPECT_TRUE(roots["ok"]);
    // The path is a scene root, and its active flag comes back next to ok.
    EXPECT_TRUE(roots["active"]);
}

// A new player, driven only through the protocol: the rules, the nine guided taps (always the first
// tile still on the table), the level-up into level 1, and a later launch that opens on the menu.
TEST(DriverTutorial, ANewPlayerIsGuidedIntoLevelOneAndLaterLaunchesOpenTheMenu) {
    // There is no fixture here, so the launch state is reset by hand at both ends of the test.
    LaunchState::Reset();
    // Declared before the session, so it is still there when the session is destroyed.
    eng::ScopedPrefStore store;
    eng::Random::Seed(3);
    Session session{AppOptions{}};
    Driver d(session);
    bool quit = false;
    // All the commands share one quit flag, since Execute takes it by reference.
    const auto run = [&](const std::string& line) { return d.Execute(line, quit); };
    ASSERT_TRUE(run("until popup=RULE 10")["ok"]);
    EXPECT_TRUE(run("state")["data"]["GameGuide_1"]);
    run("wait 0.5");
    ASSERT_TRUE(run("press RuleClose")["ok"]);
    ASSERT_TRUE(run("until state=GAME 5")["ok"]);
    for (int step = 1; step <= 9; ++step) {
        const Json s = run("state");
        // The step number has to match before each tap: a tap that was ignored would leave the
        // index behind and fail here on the next round.
        ASSERT_EQ(s["guide"]["index"], step);
        int next = -1;
        // Tiles already taken may still be listed with another state, so the first one in the list
        // is not enough; the first NORMAL one is the tile the tutorial waits for.
        for (const auto& t : s["heap"])
            if (t["state"] == "NORMAL") {
                next = t["i"];
                break;
            }
        ASSERT_GE(next, 0) << "step " << step;
        ASSERT_TRUE(run("tap_tile " + std::to_string(next))["ok"]) << "step " << step;
        run("wait 0.4");
    }
    ASSERT_TRUE(run("until popup=RULE 10")["ok"]);  // level 1 opens with its rules
    const Json level = run("state");
    EXPECT_EQ(level["data"]["Level"], 1);
    EXPECT_EQ(level["data"]["Level_Lv"], 1);
    // Finishing the guided taps clears the flag that was set at the start, and the clearing has to
    // last through the restarts below.
    EXPECT_FALSE(level["data"]["GameGuide_1"]);
    EXPECT_FALSE(level["heap"].empty());
    // The next launch skips the tutorial: level 1, left under its rules, comes back first.
    ASSERT_TRUE(run("restart")["ok"]);
    ASSERT_TRUE(run("wait 2.5")["ok"]);
    const Json back = run("state");
    EXPECT_FALSE(back["data"]["GameGuide_1"]);
    EXPECT_TRUE(back["resume"]["prompting"]);
    ASSERT_TRUE(run("press ResumeGame")["ok"]);
    // Resuming brings back the popup that was open when the level was left, not the bare level.
    ASSERT_TRUE(run("until popup=RULE 1")["ok"]);
    // Once the level is left, later launches open the menu.
    run("wait 0.5");
    ASSERT_TRUE(run("press RuleClose")["ok"]);
    ASSERT_TRUE(run("until state=GAME 5")["ok"]);
    ASSERT_TRUE(run("press Setting")["ok"]);
    run("wait 0.5");
    // Going home gives the level up, so the restart after it has nothing to resume and reaches the
    // menu without a prompt.
    ASSERT_TRUE(run("press Home")["ok"]);
    ASSERT_TRUE(run("until view=MENU 5")["ok"]);
    ASSERT_TRUE(run("restart")["ok"]);
    ASSERT_TRUE(run("until view=MENU 10")["ok"]);
    EXPECT_FALSE(run("state")["data"]["GameGuide_1"]);
    LaunchState::Reset();
}

// QA jumps states through the driver: with --debug the cheat panel's buttons are pressed by their labels.
class DriverCheats : public DriverProtocol {
protected:
    // Same launch as the base fixture except for the debug option, which adds the panel.
    DriverCheats() : DriverProtocol(true) {}
};

TEST_F(DriverCheats, PressReachesThePanelsButtonsByTheirLabels) {
    // ReachPlay can only return from itself when it fails; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    EXPECT_EQ(Run("state")["cheats"]["shown"], false);
    const Json hidden = Run("press 槽位占满");
    EXPECT_FALSE(hidden["ok"]);
    EXPECT_EQ(hidden["error"], "press 槽位占满: the button 槽位占满 is hidden");
    // With the panel present, Escape shows it, and the button refused a moment ago can be pressed.
    ASSERT_TRUE(Run("key Escape")["ok"]);
    EXPECT_EQ(Run("state")["cheats"]["shown"], true);
    const Json pressed = Run("press 槽位占满");
    ASSERT_TRUE(pressed["ok"]) << pressed.dump();
    // The answer to the press says only that it was delivered; reaching SELECTED shows that the
    // cheat acted.
    EXPECT_TRUE(Run("until state=SELECTED 1")["ok"]);
}

TEST_F(DriverProtocol, WithoutTheDebugSwitchThereIsNoCheatPanel) {
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    EXPECT_TRUE(Run("state")["cheats"].is_null());
    // Unlike the hidden button in debug mode, this label is not known at all, and the error says
    // so.
    EXPECT_EQ(Run("press 槽位占满")["error"], "press 槽位占满: no button is bound to 槽位占满");
    ASSERT_TRUE(Run("key Escape")["ok"]);  // the back button: the level pauses
    EXPECT_TRUE(Run("until popup=SETTING 1")["ok"]);
}

}  // namespace
