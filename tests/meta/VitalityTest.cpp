#include <gtest/gtest.h>

#include <string>

#include "engine/data/Clock.h"
#include "engine/data/Culture.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalMgr.h"
#include "game/meta/VitalityMgr.h"
#include "scene/GameSceneFixture.h"
#include "support/SceneFixture.h"

namespace {

using eng::DateTime;

const DateTime kNow = *DateTime::FromParts(2026, 3, 14, 9, 30, 0);

std::string Record(int points, const DateTime& last, eng::Culture culture = eng::Culture::ZhCN) {
    return "{\"vitality\":" + std::to_string(points) + ",\"lastTimer\":\"" + last.ToString(culture) + "\"}";
}

// The game scene on a device whose clock stands still at kNow until a test moves it; the stored
// record is written before the vitality manager starts (on the first frame).
class Vitality : public GameSceneFixture {
protected:
    Vitality() { eng::Clock::Freeze(kNow); }
    ~Vitality() override {
        eng::Clock::Reset();
        eng::SetCurrentCulture(eng::Culture::ZhCN);
    }
    void Stored(int points, const DateTime& last, eng::Culture culture = eng::Culture::ZhCN) {
        store.Store().SetString("VitalityData", Record(points, last, culture));
    }
    void Start() {
        DataMgr::SetGameGuide_1(false);
        Step();
        Game().mode = GAME_MODE::LEVEL;
    }
    // The clock moves on and the countdown has a second to see it.
    void After(int minutes) {
        eng::Clock::Freeze(eng::Clock::Now().AddMinutes(minutes));
        RunSeconds(1.1);
    }
    VitalityMgr& V() { return *VitalityMgr::Instance; }
    bool TimerShown() { return V().vitalityTimer->ActiveSelf(); }
    std::string Countdown() { return V().textVitalityTime->GetText(); }
};

TEST_F(Vitality, FirstStartIsFullWithoutACountdown) {
    Start();
    EXPECT_EQ(VitalityMgr::Vitality(), 5);
    EXPECT_FALSE(V().Running());
    EXPECT_FALSE(TimerShown());
    EXPECT_TRUE(V().vitalityInfo->ActiveSelf());
}

// Spending from full starts an interval at that moment; it shows 15:00 and counts down on the wall
// clock to a point back.
TEST_F(Vitality, SpendingFromFullStartsTheCountdown) {
    Start();
    VitalityMgr::UseVitality(1);
    EXPECT_EQ(VitalityMgr::Vitality(), 4);
    EXPECT_TRUE(V().Running());
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(Countdown(), "15:00");
    EXPECT_EQ(V().LastTime(), kNow);
    After(1);
    EXPECT_EQ(Countdown(), "14:00");
    // Spending while regenerating keeps the interval.
    VitalityMgr::UseVitality(1);
    EXPECT_EQ(V().LastTime(), kNow);
    After(14);
    EXPECT_EQ(VitalityMgr::Vitality(), 4);
    EXPECT_TRUE(LoggedInfo("体力值 +1"));
    EXPECT_TRUE(V().Running());  // still under the cap: the next interval starts
    After(15);
    EXPECT_EQ(VitalityMgr::Vitality(), 5);
    EXPECT_FALSE(V().Running());
    EXPECT_FALSE(TimerShown());
}

struct CatchUp {
    const char* name;
    int points;
    int64_t lastTimerMinutes;  // relative to now
    int expected;
    int secondsLeft;  // -1: no countdown
};

class VitalityCatchUp : public Vitality, public testing::WithParamInterface<CatchUp> {};

// What the game finds when it opens again: whole intervals passed while it was closed, counted by the
// absolute difference, so a clock moved back counts as time passed.
TEST_P(VitalityCatchUp, IntervalsThatEndedWhileClosedAreCounted) {
    const CatchUp& c = GetParam();
    Stored(c.points, kNow.AddMinutes(c.lastTimerMinutes));
    Start();
    EXPECT_EQ(VitalityMgr::Vitality(), c.expected);
    EXPECT_EQ(V().Running(), c.secondsLeft >= 0);
    if (c.secondsLeft >= 0) {
        EXPECT_EQ(V().GetSubSecond(), c.secondsLeft);
        EXPECT_EQ(Countdown(), GameMgr::GetTimeFormat(c.secondsLeft));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VitalityCatchUp,
                         testing::Values(CatchUp{"SeventyMinutesFromNothing", 0, -70, 4, 5 * 60},
                                         CatchUp{"FortyMinutesFromTwo", 2, -40, 4, 5 * 60},
                                         CatchUp{"ClockMovedBackTwoHours", 0, 120, 5, -1},
                                         CatchUp{"ClockMovedBackTenMinutes", 3, 10, 3, 5 * 60},
                                         CatchUp{"AwayForYears", 1, -3 * 365 * 24 * 60, 5, -1},
                                         CatchUp{"StampedThousandsOfYearsAhead", 0, 5000LL * 365 * 24 * 60, 5,
                                                 -1},
                                         CatchUp{"RewardsAboveTheCapStay", 7, -70, 7, -1}),
                         [](const testing::TestParamInfo<CatchUp>& i) { return std::string(i.param.name); });

TEST_F(Vitality, AVideoAtFourGivesSevenAndTheRunningCountdownStillEndsAtEight) {
    Start();
    VitalityMgr::UseVitality(1);
    ASSERT_TRUE(ReachMenu());
    VitalityMgr::ShowVitalityReward();
    RunSeconds(0.4);
    ASSERT_TRUE(Press("VitalityReward"));
    RunSeconds(0.5);
    EXPECT_EQ(VitalityMgr::Vitality(), 7);
    EXPECT_EQ(CanvasMgr::Instance->menu_Info.text_Vitality->GetText(), "7");
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
    EXPECT_TRUE(V().Running());
    After(15);
    EXPECT_EQ(VitalityMgr::Vitality(), 8);
    EXPECT_FALSE(V().Running());  // above the cap no new interval begins
}

TEST_F(Vitality, WithTheSwitchOffNothingIsNeededOrSpent) {
    GlobalMgr::Instance->vitalitySystem = false;
    Stored(0, kNow);
    Start();
    EXPECT_FALSE(V().vitalityInfo->ActiveSelf());
    EXPECT_TRUE(VitalityMgr::CheckVitality());
    VitalityMgr::UseVitality(1);
    EXPECT_EQ(VitalityMgr::Vitality(), 0);
}

// Only the level mode costs vitality; the challenge and the arcade start with none left.
TEST_F(Vitality, OnlyTheLevelModeAsksForAPoint) {
    Stored(0, kNow);
    Start();
    const struct {
        GAME_MODE mode;
        bool may;
    } cases[] = {{GAME_MODE::LEVEL, false}, {GAME_MODE::CHALLENGE, true}, {GAME_MODE::ARCADE, true}};
    for (const auto& c : cases) {
        Game().mode = c.mode;
        EXPECT_EQ(VitalityMgr::CheckVitality(), c.may) << static_cast<int>(c.mode);
    }
    VitalityMgr::SetVitality(-4);
    EXPECT_EQ(VitalityMgr::Vitality(), 0);  // never below nothing
    VitalityMgr::UseVitality(1);
    EXPECT_EQ(VitalityMgr::Vitality(), 0);
}

// The arcade hint of the offer shows once the arcade mode is open (after level 1 in this build).
TEST_F(Vitality, TheOfferShowsTheArcadeOnlyOnceItIsOpen) {
    ASSERT_TRUE(ReachMenu());
    for (const int unlocks : {1, 2}) {
        DataMgr::SetLevel_Unlocks(unlocks);
        VitalityMgr::ShowVitalityReward();
        EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
        EXPECT_EQ(V().arcadeButton->ActiveSelf(), unlocks > 1);
        EXPECT_EQ(V().vitalityDesc->ActiveSelf(), unlocks > 1);
        PopupMgr::Hide(GAME_POPUP::VITALITY);
        RunSeconds(0.4);
    }
}

// The manager alone on a bare world, so that every commit the store counts is its own.
class VitalityAlone : public SceneFixture {
protected:
    VitalityAlone() { eng::Clock::Freeze(kNow); }
    ~VitalityAlone() override {
        world.reset();
        eng::Clock::Reset();
    }
    int Commits() const { return store.Store().Commits(); }

    eng::ScopedPrefStore store;
};

// A kill between two writes of one change would leave a point counted while its interval still runs
// from the old start, and the next launch would count that interval again: the catch-up at start-up
// and the end of an interval each reach the store as one commit.
TEST_F(VitalityAlone, TheCatchUpAndAnIntervalsEndAreOneCommitEach) {
    store.Store().SetString("VitalityData", Record(1, kNow.AddMinutes(-44)));
    const VitalityMgr& v = *world->CreateObject("Vitality").AddComponent<VitalityMgr>();
    const int beforeStart = Commits();
    Step();
    EXPECT_EQ(VitalityMgr::Vitality(), 3);
    EXPECT_EQ(v.GetSubSecond(), 60);
    EXPECT_EQ(Commits() - beforeStart, 1) << "two intervals caught up";
    const int beforeEnd = Commits();
    eng::Clock::Freeze(kNow.AddMinutes(1));
    RunSeconds(1.1);
    EXPECT_EQ(VitalityMgr::Vitality(), 4);
    EXPECT_TRUE(v.Running());
    EXPECT_EQ(Commits() - beforeEnd, 1) << "a point and the next interval's start";
    EXPECT_EQ(VitalityMgr::Load(kNow).lastTimer, kNow.AddMinutes(1).ToString());
}

struct Broken {
    const char* name;
    std::string text;
    int expected;
    int secondsLeft;  // -1: no countdown
    const char* logged;
};

class VitalityBrokenRecord : public Vitality, public testing::WithParamInterface<Broken> {};

// A record that cannot be used whole is told in the log and read as far as it makes sense: never a
// negative count, and a time that cannot be read starts the interval now.
TEST_P(VitalityBrokenRecord, IsLoggedAndReadSafely) {
    const Broken& b = GetParam();
    store.Store().SetString("VitalityData", b.text);
    Start();
    EXPECT_EQ(VitalityMgr::Vitality(), b.expected);
    EXPECT_EQ(V().Running(), b.secondsLeft >= 0);
    if (b.secondsLeft >= 0) {
        EXPECT_EQ(V().GetSubSecond(), b.secondsLeft);
    }
    EXPECT_TRUE(LoggedError(b.logged)) << b.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VitalityBrokenRecord,
    testing::Values(Broken{"NotJson", "{broken", 5, -1, "VitalityData"},
                    Broken{"NegativeCount", R"({"vitality":-3,"lastTimer":"2026/3/14 9:30:00"})", 0, 15 * 60,
                           "out of range"},
                    Broken{"HugeCount", R"({"vitality":2000000000,"lastTimer":"2026/3/14 9:30:00"})", 99999,
                           -1, "out of range"},
                    Broken{"CountOfTheWrongType", R"({"vitality":"three","lastTimer":"2026/3/14 9:00:00"})",
                           5, -1, "VitalityData"},
                    Broken{"UnreadableTime", R"({"vitality":2,"lastTimer":"yesterday"})", 2, 15 * 60,
                           "not a date and time"},
                    Broken{"NoTime", R"({"vitality":1})", 1, 15 * 60, "not a date and time"},
                    Broken{"NestedPastTheLimit", std::string(100, '[') + std::string(100, ']'), 5, -1,
                           "VitalityData"}),
    [](const testing::TestParamInfo<Broken>& i) { return std::string(i.param.name); });

struct Cultures {
    const char* name;
    eng::Culture written, read;
};

class VitalityCultures : public Vitality, public testing::WithParamInterface<Cultures> {};

// The interval's start is written in the device culture's own text and still reads back after a
// restart, also when the culture changed in between.
TEST_P(VitalityCultures, TheStoredTimeReadsBack) {
    const Cultures& c = GetParam();
    Stored(1, kNow.AddMinutes(-20), c.written);
    eng::SetCurrentCulture(c.read);
    Start();
    EXPECT_EQ(VitalityMgr::Vitality(), 2);
    EXPECT_EQ(V().GetSubSecond(), 10 * 60);
    EXPECT_FALSE(LoggedError("VitalityData"));
    // What this run writes reads back to the same second.
    VitalityMgr::UseVitality(1);
    const VitalityData again = VitalityMgr::Load(kNow);
    DateTime last;
    ASSERT_TRUE(DateTime::TryParse(again.lastTimer, last)) << again.lastTimer;
    EXPECT_EQ(last, V().LastTime());
}

INSTANTIATE_TEST_SUITE_P(Cases, VitalityCultures,
                         testing::Values(Cultures{"ChineseToChinese", eng::Culture::ZhCN, eng::Culture::ZhCN},
                                         Cultures{"EnglishToEnglish", eng::Culture::EnUS, eng::Culture::EnUS},
                                         Cultures{"EnglishToChinese", eng::Culture::EnUS, eng::Culture::ZhCN},
                                         Cultures{"ChineseToEnglish", eng::Culture::ZhCN,
                                                  eng::Culture::EnUS}),
                         [](const testing::TestParamInfo<Cultures>& i) { return std::string(i.param.name); });

}  // namespace
