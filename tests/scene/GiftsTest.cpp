#include <gtest/gtest.h>

#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

const eng::DateTime kStart = *eng::DateTime::FromParts(2024, 10, 5, 9, 0, 0);

// The game opened at kStart on a frozen clock (and on whatever the test stored before Open).
class Gifts : public GameSceneFixture {
protected:
    Gifts() : GameSceneFixture(false) { eng::Clock::Freeze(kStart); }
    ~Gifts() override { eng::Clock::Reset(); }
    void Open() {
        eng::World::BuildScope scope(*world);
        GameScene::BuildGame(*world, Assets(), {});
    }
    GiftMgr& G() { return *GiftMgr::Instance; }
    void At(int minutes, int seconds = 0) {
        eng::Clock::Freeze(kStart.AddMinutes(minutes).AddSeconds(seconds));
    }
    // Back on the menu the way a player comes back after a level: the gift is checked at once, the
    // countdown (on real time) runs on while the curtain opens.
    void EnterMenu(const char* countdown = nullptr) {
        Game().Game_Menu(false);
        if (countdown) {
            EXPECT_EQ(Countdown(), countdown);
        }
        ASSERT_TRUE(RunUntil(
            [this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 3));
    }
    bool IconShown() { return G().obj_Gift->ActiveSelf(); }
    std::string Countdown() { return G().text_Timer.front()->GetText(); }
};

TEST(GiftTimerText, MinutesAndSecondsTruncatedWithTwoDigits) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{900, "15:00"}, {899.9f, "14:59"}, {7.4f, "00:07"},
                 {60, "01:00"},  {0.05f, "00:00"},  {-1, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(GiftMgr::TimerText(c.seconds), c.text) << c.seconds;
}

// The timed gift: offered for the first 15 minutes of each 30-minute cycle until claimed; a new cycle
// begins at the first menu entry 30 minutes after the last began.
TEST_F(Gifts, TheTimedGiftCycleByTheClock) {
    Open();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(eng::PrefStore::Current().GetString("GiftTimer"), kStart.ToString());
    EnterMenu("15:00");
    EXPECT_TRUE(IconShown());
    EXPECT_TRUE(G().TimerRunning());
    EXPECT_EQ(Countdown(), "14:58");  // 1.5 s of curtain later

    // 20 minutes into an unclaimed cycle: no icon.
    At(20);
    EXPECT_FALSE(G().DurationTimer());
    EXPECT_TRUE(G().ValidTimer());
    EnterMenu();
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(G().TimerRunning());

    // 31 minutes: a new cycle, the icon back and the claim forgotten.
    DataMgr::SetGiftReceived(true);
    At(31);
    EnterMenu("15:00");
    EXPECT_TRUE(IconShown());
    EXPECT_FALSE(DataMgr::GiftReceived());

    // Claimed: gone until a menu entry 30 minutes after this cycle began.
    ASSERT_TRUE(Press("Gift"));
    EXPECT_FALSE(IconShown());
    EXPECT_TRUE(DataMgr::GiftReceived());
    EXPECT_EQ(RewardMgr::Instance->reward_Param.items, (std::array<int, 4>{1, 1, 1, 1}));
    At(31 + 29);
    EnterMenu();
    EXPECT_FALSE(IconShown());
    At(31 + 30);
    EnterMenu();
    EXPECT_TRUE(IconShown());

    // The countdown pauses in play and runs out by itself, taking the icon away.
    G().SetTimerState(false);
    EXPECT_FALSE(G().TimerRunning());
    At(31 + 30 + 14, 53);
    G().SetTimerState(true);
    EXPECT_EQ(Countdown(), "00:07");
    At(31 + 30 + 15);
    RunSeconds(7.3);
    EXPECT_FALSE(G().TimerRunning());
    EXPECT_FALSE(IconShown());
}

// The first gift is offered on the way home until it has been claimed once; then gift 1 instead.
TEST_F(Gifts, TheFirstGiftOnceThenGiftOne) {
    Open();
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(G().obj_firstGift->ActiveSelf());
    Game().Game_Menu(true);
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT); }, 3));
    RunSeconds(0.4);
    const int prop3 = DataMgr::Prop3_Count();
    ASSERT_TRUE(Press("FirstReward"));
    ASSERT_TRUE(RunUntil([] { return RewardMgr::Instance->IsShowing(RewardMgr::Kind::Other); }, 1));
    EXPECT_EQ(DataMgr::Prop3_Count(), prop3 + 1);
    EXPECT_TRUE(DataMgr::FirstReceived());
    EXPECT_FALSE(G().obj_firstGift->ActiveSelf());
    RewardMgr::Instance->HideOtherReward();

    for (int visit = 0; visit < 6; ++visit) {
        Game().Game_Menu(true);
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::GIFT_1); }, 3));
        EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT));
        // Two of the four icons, as the grant will give them.
        int shown = 0;
        for (const eng::SceneObject* icon : G().rewards_G1) shown += icon->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 2);
        const bool odd = G().rewards_G1[1]->ActiveSelf();
        EXPECT_EQ(G().rewards_G1[odd ? 3 : 2]->ActiveSelf(), true);
        std::array<int, 4> before{};
        for (int i = 0; i < 4; ++i) before[static_cast<size_t>(i)] = DataMgr::PropCount(i + 1);
        RunSeconds(0.4);
        ASSERT_TRUE(Press("Gift1Reward"));
        ASSERT_TRUE(RunUntil([] { return RewardMgr::Instance->IsShowing(RewardMgr::Kind::Other); }, 1));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(DataMgr::PropCount(i + 1),
                      before[static_cast<size_t>(i)] + (i % 2 == (odd ? 1 : 0) ? 3 : 0));
        // The grant of one offer runs once.
        G().RunAction_G1();
        EXPECT_EQ(DataMgr::PropCount(odd ? 2 : 1), before[odd ? 1 : 0] + 3);
        RewardMgr::Instance->HideOtherReward();
    }
}

struct StoredStart {
    const char* stored;
    const char* logged;
};

class StoredGiftTimer : public Gifts, public ::testing::WithParamInterface<StoredStart> {};

// A stored cycle start that is no date, or one later than now, starts a new cycle now with a log line;
// the other records stay as they were.
TEST_P(StoredGiftTimer, UnreadableOrInTheFutureBeginsNow) {
    eng::PrefStore::Current().SetString("GiftTimer", GetParam().stored);
    eng::PrefStore::Current().SetInt("GiftReceived", 1);
    eng::PrefStore::Current().SetString("BoxData", "{\"levelCount\":3,\"starCount\":4}");
    Open();
    EXPECT_TRUE(LoggedError(GetParam().logged));
    EXPECT_EQ(G().lastTimer, kStart);
    EXPECT_EQ(eng::PrefStore::Current().GetString("GiftTimer"), kStart.ToString());
    EXPECT_TRUE(DataMgr::GiftReceived());  // the claim of this cycle stands
    EXPECT_EQ(eng::PrefStore::Current().GetString("BoxData"), "{\"levelCount\":3,\"starCount\":4}");
}

INSTANTIATE_TEST_SUITE_P(Gifts, StoredGiftTimer,
                         ::testing::Values(StoredStart{"yesterday-ish", "is no date"},
                                           StoredStart{"2030/1/1 08:00:00", "later than now"}));

}  // namespace
