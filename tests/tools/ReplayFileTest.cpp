/*
 * Records driver runs of the game to a file, plays them back in a new session and compares the two
 * ends, and hands the loader damaged files to see each one refused with a reason. A good round
 * trip goes through Record, which returns the digest of the live run, and then Playback, which
 * rebuilds the session from the file alone. LaunchState, the random generator and the current
 * store are process-wide, so both helpers reset or replace them before a session is built. Seed,
 * stored values, session and clock must be set up in the same order on both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Replay.h"
#include "app/driver/Session.h"
#include "app/driver/Snapshot.h"
#include "data/TempDir.h"
#include "engine/data/Random.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/debug/LaunchState.h"
#include "support/LogCapture.h"

namespace {

// A valid first and last line, so that each case below breaks one thing between or around them.
// The end at frame 60 leaves frame 3 inside the recording and puts frame 99 past it.
const std::string kHeader =
    R"({"meldheap":2,"options":{"seed":1,"level":1,"challenge":false,"lang":""},"clock":1700000000000,"prefs":{}})";
const std::string kEnd = R"({"end":60,"digest":{}})";

// Opens and closes `depth` arrays: 2 gives "[[]]".
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

using Json = nlohmann::ordered_json;
// A fixed start in milliseconds; with real time the two runs could read different dates.
constexpr int64_t kClock = 1700000000000;

// Records a driver run of level 1 from `seed`: `play` drives it. Returns the final digest.
Json Record(const std::string& file, uint64_t seed, const std::function<void(Driver&, Session&)>& play) {
    LaunchState::Reset();
    // Declared first, so it is destroyed last and outlives the recorder, session and driver below.
    eng::ScopedPrefStore store;
    AppOptions o;
    o.level = 1;
    o.seed = seed;
    eng::Random::Seed(seed);
    Recorder rec;
    // The recording and the session's simulated clock must start from the same value, since
    // playback takes its clock from the file.
    EXPECT_TRUE(rec.Open(file, o, kClock));
    Session s(o);
    s.UseSimulatedClock(kClock);
    rec.Attach(s);
    Driver d(s);
    // Passes each driver line on with its frame. `rec` is captured by reference, which holds
    // because it is declared before the driver.
    d.onAction = [&](uint64_t f, const std::string& l) { rec.Action(f, l); };
    play(d, s);
    rec.Finish(s);
    // Taken from the live session before the reset below, so it describes the state the recording
    // ended on.
    const Json digest = Digest(s);
    LaunchState::Reset();
    return digest;
}

// Plays a recording back on a fresh store, as --replay does.
struct Playback {
    eng::ScopedPrefStore store;
    Replayer replay;
    // Stays null when the file fails to load, so a test asserts on it before using it.
    std::unique_ptr<Session> session;
    std::string mismatch;
    bool same = false;

    explicit Playback(const std::string& file) {
        LaunchState::Reset();
        std::string error;
        if (!replay.Load(file, error)) {
            // A fatal assertion cannot return from a constructor, so the failure is noted and
            // `same` stays false.
            ADD_FAILURE() << error;
            return;
        }
        // The recording must carry a seed, as those made by Record do. Seeding comes before the
        // session is built, as it did while recording.
        eng::Random::Seed(*replay.Options().seed);
        replay.RestorePrefs();
        session = std::make_unique<Session>(replay.Options());
        session->UseSimulatedClock(replay.ClockStartMs());
        same = replay.Play(*session, mismatch);
    }
    ~Playback() {
        // Members are destroyed only after this body, so the session is ended by hand to have it
        // gone before the reset.
        session.reset();
        LaunchState::Reset();
    }
};

// A recorded level, with a store write among the taps, ends the same when played back.
TEST(ReplayFile, ARecordedLevelEndsTheSameWhenPlayedBack) {
    const TempDir dir;
    const std::string file = (dir / "replay.jsonl").string();
    const Json recorded = Record(file, 99, [](Driver& d, Session& s) {
        bool quit = false;
        for (const char* line :
             {"until popup=RULE 10", "wait 0.5", "press RuleClose", "wait 2", "pref Prop2_Count int 4"})
            d.Execute(line, quit);
        for (int i = 0; i < 6; ++i) {
            // A new snapshot each round, because the tap before it changed the heap. A round with
            // no tappable tile just waits.
            const Json st = Snapshot::Take(s.World(), s.Frame());
            for (const auto& t : st["heap"])
                if (t["tappable"]) {
                    d.Execute("tap_tile " + std::to_string(t["i"].get<int>()), quit);
                    break;
                }
            d.Execute("wait 0.5", quit);
        }
    });
    Playback again(file);
    EXPECT_TRUE(again.same) << again.mismatch;
    ASSERT_TRUE(again.session);
    // Compares the whole final state with the digest the recording run returned, apart from the
    // replayer's own verdict in `same`.
    EXPECT_EQ(Digest(*again.session), recorded);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("Prop2_Count", -1), 4);  // the recorded write was repeated
}

TEST(ReplayFile, BrokenRecordingsAreRefusedWithTheReason) {
    const TempDir dir;
    const std::string file = (dir / "broken.jsonl").string();
    TempDir::Write(file, "{\"meldheap\":1,\"options\":{}}\n{\"f\":3,\"e\":[[\"down\",1]]}\n");
    Replayer r;
    std::string error;
    EXPECT_FALSE(r.Load(file, error));
    EXPECT_NE(error.find("bad input event"), std::string::npos) << error;
    TempDir::Write(file, "{\"meldheap\":1,\"options\":{}}\n");
    // The same Replayer is used again after a refusal, so a failed load must not spoil the next
    // one.
    EXPECT_FALSE(r.Load(file, error));
    EXPECT_NE(error.find("no end line"), std::string::npos) << error;
}

// A recording that is not one this build can play is refused before anything runs, with the line and
// the field that is wrong: nothing aborts, hangs or crashes on a broken or hostile file.
TEST(ReplayFile, EveryFieldIsCheckedAndABadOneNamedWithItsLine) {
    const struct {
        const char* what;
        std::string text;
        // A fragment the error must contain. Lines count from 1 with the header as the first, so
        // ":2:" points at the line right after it.
        const char* says;
    } cases[] = {
        {"a negative end", kHeader + "\n" + R"({"end":-5,"digest":{}})",
         ":2: field \"end\": expected a frame number"},
        {"an end a day and more away", kHeader + "\n" + R"({"end":1e18,"digest":{}})", ":2: field \"end\""},
        {"an end of the wrong type", kHeader + "\n" + R"({"end":"soon","digest":{}})", ":2: field \"end\""},
        {"a digest that is not an object", kHeader + "\n" + R"({"end":5,"digest":7})", "field \"digest\""},
        {"a header of the wrong version",
         R"({"meldheap":9,"options":{}})"
         "\n" +
             kEnd,
         ":1: field \"meldheap\""},
        {"a seed below zero",
         R"({"meldheap":2,"options":{"seed":-1}})"
         "\n" +
             kEnd,
         "field \"options.seed\""},
        {"a level of the wrong type",
         R"({"meldheap":2,"options":{"level":"x"}})"
         "\n" +
             kEnd,
         "field \"options.level\""},
        {"an unknown language",
         R"({"meldheap":2,"options":{"lang":"fr"}})"
         "\n" +
             kEnd,
         "field \"options.lang\""},
        {"a stored value past 32 bits",
         R"({"meldheap":2,"options":{},"prefs":{"Level":1e18}})"
         "\n" +
             kEnd,
         "field \"prefs.Level\""},
        {"a frame of the wrong type", kHeader + "\n" + R"({"f":"x","e":[]})" + "\n" + kEnd,
         ":2: field \"f\""},
        {"events that are not a list", kHeader + "\n" + R"({"f":3,"e":{"down":1}})" + "\n" + kEnd,
         "field \"e\""},
        {"an event without its point", kHeader + "\n" + R"({"f":3,"e":[["down",1]]})" + "\n" + kEnd,
         "field \"e[0]\": bad input event"},
        {"a point far off any screen", kHeader + "\n" + R"({"f":3,"e":[["up",1e300,5]]})" + "\n" + kEnd,
         "field \"e[0]\""},
        {"a key that does not exist", kHeader + "\n" + R"({"f":3,"e":[["key",400]]})" + "\n" + kEnd,
         "K from 0 to"},
        {"an action that is no recorded command", kHeader + "\n" + R"({"f":3,"a":"quit"})" + "\n" + kEnd,
         "field \"a\""},
        {"a frame after the end", kHeader + "\n" + R"({"f":99,"e":[["key",0]]})" + "\n" + kEnd,
         "comes after the end"},
        {"a line nested past any need", kHeader + "\n" + R"({"f":3,"c":)" + Nested(100000) + "}\n" + kEnd,
         ":2: not a JSON object"},
        {"a line that is not JSON", kHeader + "\n{\"f\":3,\n" + kEnd, ":2: not a JSON object"},
        {"no end line", kHeader + "\n", "no end line"},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "broken.jsonl";
        TempDir::Write(file, c.text);
        LogCapture log;
        Replayer r;
        std::string error;
        EXPECT_FALSE(r.Load(file.string(), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The error must not echo the input: the nested case alone has a line of over 200,000
        // characters.
        EXPECT_LT(error.size(), 300u) << error;
    }
}

// A replay that drifts from its recording stops at the first checkpoint that differs and names the
// frame and the field, with both values.
TEST(ReplayFile, AMismatchNamesTheFirstFrameAndFieldThatDiffer) {
    const TempDir dir;
    const std::string file = (dir / "run.jsonl").string();
    Record(file, 5, [](Driver& d, Session&) {
        bool quit = false;
        d.Execute("wait 4", quit);
    });
    // The checkpoint of frame 120 says the player held nine of prop 2.
    std::string text = TempDir::Read(file);
    // Matches the exact text the recorder writes, with no spaces and "f" before "c"; a change of
    // that format fails here first.
    const size_t at = text.find("{\"f\":120,\"c\":");
    ASSERT_NE(at, std::string::npos);
    // Searching from `at` leaves earlier checkpoints untouched, so frame 120 is the first that can
    // differ.
    const size_t prop = text.find("\"Prop2_Count\":1", at);
    ASSERT_NE(prop, std::string::npos);
    // The 15 characters are the quoted key (13), the colon and the digit.
    text.replace(prop, 15, "\"Prop2_Count\":9");
    TempDir::Write(file, text);
    Playback again(file);
    EXPECT_FALSE(again.same);
    EXPECT_EQ(again.mismatch, "frame 120: data.Prop2_Count: recorded 9, replayed 1");
    ASSERT_TRUE(again.session);
    EXPECT_EQ(again.session->Frame(), 120u);  // it stopped there
}

// Stored texts and driver lines may hold bytes that are not UTF-8; the recording replaces them and
// stays a file the replay can read.
TEST(ReplayFile, InvalidUtf8InAStoredTextStillMakesAReadableRecording) {
    LaunchState::Reset();
    const TempDir dir;
    const std::string file = (dir / "utf8.jsonl").string();
    eng::ScopedPrefStore store;
    // The byte 0xFF never occurs in UTF-8. The "h" after it is no hex digit, so the escape ends
    // there.
    store.Store().SetString("lang", "z\xffh");
    {
        // The inner scope ends the session and the recorder before the file is read back.
        AppOptions o;
        o.seed = 1;
        Recorder rec;
        ASSERT_TRUE(rec.Open(file, o, 1700000000000));
        Session s(o);
        rec.Attach(s);
        // Given straight to the recorder, so the line is written down but not run. 0xE9 opens a
        // three-byte sequence that the end of the text cuts short.
        rec.Action(0, "pref Note text caf\xe9");
        s.Step(3);
        rec.Finish(s);
    }
    Replayer replay;
    std::string error;
    EXPECT_TRUE(replay.Load(file, error)) << error;
    // These three bytes are U+FFFD, the Unicode replacement character, in UTF-8.
    EXPECT_NE(TempDir::Read(file).find("\xEF\xBF\xBD"), std::string::npos);
    LaunchState::Reset();
}

}  // namespace
