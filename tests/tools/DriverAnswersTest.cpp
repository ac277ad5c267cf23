/*
 * Sends command lines to the driver on a headless game and checks what the JSON answers say when a
 * command cannot have its usual effect. Two outcomes are kept apart: an input the game itself
 * would not act on is ok with an "ignored" reason, while a command that cannot be carried out is
 * not ok and has an "error". The frame counter and a later state snapshot show whether anything
 * moved. Screenshots go to a callback that only notes the file name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver/Driver.h"
#include "app/driver/Session.h"
#include "data/TempDir.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "tools/DriverFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class DriverAnswers : public DriverFixture {
protected:
    // Level 0 leaves the choice to the launch, which on the fresh store leads into the tutorial;
    // the derived fixture passes 2 to go straight to a level.
    explicit DriverAnswers(int level = 0) {
        AppOptions o;
        o.level = level;
        Start(o, 11, [this](eng::World&, const std::string& file) {
            shots.push_back(file);
            // An empty string reports success: the shot command answers ok after it.
            return std::string();
        });
    }
    // Returns the index of the first tile that is free to tap, or -1 when there is none. The
    // default skip of -1 excludes nothing, and passing a first result back in gives the next
    // candidate.
    int FirstNormal(const Json& s, int skip = -1) {
        for (const auto& t : s["heap"])
            if (t["state"] == "NORMAL" && t["tappable"] && t["i"] != skip) return t["i"];
        return -1;
    }

    std::vector<std::string> shots;
};

// What the game would not act on is answered as ignored, with the reason, and changes nothing.
TEST_F(DriverAnswers, ATapTheGameWouldIgnoreSaysSoAndChangesNothing) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    // The rules popup is still open, so the game is paused and the tap has nowhere to go.
    const Json paused = Run("tap_tile 0");
    EXPECT_TRUE(paused["ok"]);
    EXPECT_EQ(paused["ignored"], "play is not running (state PAUSED)");
    Run("wait 0.5");
    ASSERT_TRUE(Run("press RuleClose")["ok"]);
    ASSERT_TRUE(Run("until state=GAME 5")["ok"]);
    Run("wait 1");
    Json s = Run("state");
    ASSERT_EQ(s["guide"]["index"], 1);
    // The tutorial points at one tile; another one is not taken.
    const int guided = FirstNormal(s);
    const int other = FirstNormal(s, guided);
    ASSERT_GE(other, 0);
    const Json wrong = Run("tap_tile " + std::to_string(other));
    EXPECT_TRUE(wrong["ok"]);
    EXPECT_EQ(wrong["ignored"], "the tutorial waits for tile " + std::to_string(guided));
    // The answer has the same frame number as the snapshot before it: an ignored tap does not step
    // the game.
    EXPECT_EQ(wrong["frame"], s["frame"]);
    EXPECT_EQ(Run("state")["guide"]["index"], 1);
    const Json right = Run("tap_tile " + std::to_string(guided));
    EXPECT_TRUE(right["ok"]);
    EXPECT_FALSE(right.contains("ignored"));
    // Only the tap on the guided tile moves the tutorial on, from step 1 to step 2.
    EXPECT_EQ(Run("state")["guide"]["index"], 2);
}

TEST_F(DriverAnswers, NumbersPastTheirBoundsAreRefusedBeforeAnythingRuns) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    const struct {
        const char* line;
        const char* says;
    } cases[] = {{"until state=GAME 30000000", "0 to 100000"},
                 {"tap_tile 4294967296", "no tile 4294967296"},
                 {"tap_tile -4294967295", "no tile -4294967295"},
                 {"tap_tile 99999999999999999999", "tap_tile I"},
                 {"clock 99999999999", "at most a century"},
                 {"tap 1e300 5", "on the 1080x1920 screen"},
                 {"tap 540 -1", "on the 1080x1920 screen"},
                 {"drag 0 0 1e300 0", "on the 1080x1920 screen"},
                 {"shot", "shot FILE"}};
    // Cut to 32 bits, 4294967296 would become tile 0 and -4294967295 tile 1, so a narrowing
    // conversion would tap a real tile instead of failing. The 20-digit number does not fit 64
    // bits either and gets the usage text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const uint64_t before = session->Frame();
        const Json r = Run(c.line);
        EXPECT_FALSE(r["ok"]);
        EXPECT_NE(r["error"].get<std::string>().find(c.says), std::string::npos) << r.dump();
        EXPECT_EQ(session->Frame(), before);
    }
    // Repeated moves of the clock cannot add up past the bound either.
    EXPECT_TRUE(Run("clock 50000000")["ok"]);
    // 50000000 minutes are about 95 years, so one move fits within a century of about 52.6 million
    // minutes and the sum of two does not.
    EXPECT_FALSE(Run("clock 50000000")["ok"]);
}

TEST_F(DriverAnswers, APressOfACoveredButtonNamesWhatCoversIt) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    Run("wait 0.5");
    const Json r = Run("press Setting");
    EXPECT_FALSE(r["ok"]);
    EXPECT_NE(r["error"].get<std::string>().find("covered by the tutorial's mask"), std::string::npos)
        << r.dump();
    // A hidden button is reported as hidden even while the mask is up, so the two reasons stay
    // distinct.
    const Json hidden = Run("press Next");
    EXPECT_NE(hidden["error"].get<std::string>().find("the button Next is hidden"), std::string::npos)
        << hidden.dump();
}

class DriverAnswersInLevel : public DriverAnswers {
protected:
    DriverAnswersInLevel() : DriverAnswers(2) {}
};

TEST_F(DriverAnswersInLevel, APressUnderADialogNamesTheDialog) {
    ASSERT_TRUE(Run("until popup=RULE 10")["ok"]);
    Run("wait 0.5");
    const Json r = Run("press Setting");
    EXPECT_FALSE(r["ok"]);
    // Outside the tutorial the same press is blocked by the popup itself, and the answer names
    // that instead of the mask.
    EXPECT_EQ(r["error"], "press Setting: the button Setting is covered by the popup RULE");
}

// Bytes that are not UTF-8 (a line typed in another encoding) come back replaced, as valid JSON.
TEST_F(DriverAnswers, InvalidUtf8InALineStillGetsOneValidJsonAnswer) {
    // The bytes FF and FE never occur in UTF-8, so echoing them unchanged in the error would make
    // the JSON invalid.
    std::istringstream in("nonsense\xff\xfe\nstate\n");
    std::ostringstream out;
    // A failed command does not change the return value, and reaching the end of the input without
    // a quit is a normal end.
    EXPECT_EQ(driver->Run(in, out), 0);
    std::istringstream lines(out.str());
    std::string first, second;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    const Json a = Json::parse(first);
    EXPECT_FALSE(a["ok"]);
    EXPECT_NE(a["error"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
    EXPECT_TRUE(Json::parse(second)["ok"]);
}

TEST_F(DriverAnswers, ShotWritesTheCurrentFrameButNeverOverTheSave) {
    const TempDir dir;
    const std::string file = (dir / "frame.png").string();
    const Json r = Run("shot " + file);
    EXPECT_TRUE(r["ok"]);
    EXPECT_EQ(r["file"], file);
    EXPECT_EQ(shots, std::vector<std::string>{file});
    const std::string save = (eng::PrefStore::DefaultDirectory() / "prefs.db").string();
    const Json refused = Run("shot " + save);
    EXPECT_FALSE(refused["ok"]);
    EXPECT_NE(refused["error"].get<std::string>().find("is the saved game"), std::string::npos);
    // The count is still 1, so the refusal came before the callback was reached.
    EXPECT_EQ(shots.size(), 1u);
    // A second driver on the same session, built without a callback, has nothing to draw with.
    Driver bare(*session);
    bool quit = false;
    EXPECT_NE(bare.Execute("shot " + file, quit)["error"].get<std::string>().find("no renderer"),
              std::string::npos);
}

}  // namespace
