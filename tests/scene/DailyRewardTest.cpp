#include <gtest/gtest.h>

#include "engine/data/Clock.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/DailyRewardItem.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using Items = std::array<int, 4>;
using S = DailyRewardState;

// The game opened on a given day of a frozen clock, as often as a test likes, on one device.
class SignIn : public GameSceneFixture {
protected:
    SignIn() : GameSceneFixture(false) {}
    ~SignIn() override { eng::Clock::Reset(); }
    void Launch(int month, int day) {
        eng::Clock::Freeze(*eng::DateTime::FromParts(2024, month, day, 10, 0, 0));
        DataMgr::ResetForLaunch();
        world->LoadSceneNow(GameScene::kGameScene);
    }
    DailyMgr& D() { return *DailyMgr::Instance; }
    // Each day's state, and 1 where it wears the colour of the day being claimed.
    std::vector<std::pair<S, int>> Look() {
        std::vector<std::pair<S, int>> out;
        for (const DailyRewardItem* d : D().rewardItems)
            out.emplace_back(d->state, d->mask->GetColor() == D().colors[1] ? 1 : 0);
        return out;
    }
    static Items Stock() { return PropStock::Held(); }
    // Claims from the popup the menu opens, plainly or doubled, and waits for the dialog showing it.
    void Claim(bool doubled) {
        ASSERT_TRUE(ReachMenu(true));
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::DAILY); }, 1));
        RunSeconds(0.4);
        ASSERT_TRUE(Press(doubled ? "DailyDouble" : "DailyReward"));
        ASSERT_TRUE(RunUntil([] { return RewardMgr::Instance->IsShowing(RewardMgr::Kind::Other); }, 1));
    }
};

// A fresh device: day 1 is today's, the popup greets the player on the menu, and after the claim the
// buttons and the mark go and day 1 shows as received in today's colour.
TEST_F(SignIn, FirstStartOffersDayOneAndClaimingMarksIt) {
    Launch(10, 5);
    EXPECT_TRUE(DailyMgr::DailyReward());
    EXPECT_EQ(D().todayDate, "2024/10/5");
    EXPECT_EQ(D().rewardParam.items, (Items{1, 0, 0, 0}));
    EXPECT_EQ(D().doubleParam.items, (Items{2, 0, 0, 0}));
    std::vector<std::pair<S, int>> look(7, {S::After, 0});
    look[0] = {S::Now, 1};
    EXPECT_EQ(Look(), look);
    EXPECT_TRUE(D().sign->ActiveSelf());
    for (eng::SceneObject* b : D().buttons) EXPECT_TRUE(b->ActiveSelf());

    const Items before = Stock();
    Claim(false);
    EXPECT_EQ(Stock(), (Items{before[0] + 1, before[1], before[2], before[3]}));
    EXPECT_EQ(RewardMgr::Instance->reward_Param.items, (Items{1, 0, 0, 0}));
    look[0] = {S::Before, 1};
    EXPECT_EQ(Look(), look);
    EXPECT_TRUE(D().rewardItems[0]->received->ActiveSelf());
    EXPECT_FALSE(D().sign->ActiveSelf());
    for (eng::SceneObject* b : D().buttons) EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(D().claimedNote->ActiveSelf());
    EXPECT_EQ(eng::PrefStore::Current().GetString("DailyData"), "{\"dates\":[\"2024/10/5\"]}");

    // A second claim the same day (a stale press) gives nothing; a later launch that day offers none.
    D().GetDailyReward(true);
    EXPECT_EQ(Stock()[0], before[0] + 1);
    EXPECT_EQ(D().data.dates.size(), 1u);
    Launch(10, 5);
    EXPECT_FALSE(DailyMgr::DailyReward());
    ASSERT_TRUE(ReachMenu(true));
    RunSeconds(0.5);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::DAILY));
}

// The cycle counts claimed days, not calendar days: days 1, 3 and 10 of a month are cycle days 1, 2
// and 3; the seventh claim gives one of each (two doubled), and the next day starts again at day 1.
TEST_F(SignIn, TheCycleCountsClaimsAndRestartsAfterTheSeventh) {
    const struct {
        int day;
        bool doubled;
        Items gained;
    } claims[] = {
        {1, false, {1, 0, 0, 0}},  {3, true, {0, 2, 0, 0}},   {10, false, {0, 0, 1, 0}},
        {11, false, {1, 0, 0, 0}}, {12, false, {0, 1, 0, 0}}, {13, true, {0, 0, 0, 2}},
        {14, true, {2, 2, 2, 2}},  {20, false, {1, 0, 0, 0}},
    };
    int count = 0;
    for (const auto& c : claims) {
        SCOPED_TRACE("October " + std::to_string(c.day));
        Launch(10, c.day);
        const int cycleDay = count % 7;
        EXPECT_EQ(D().rewardItems[static_cast<size_t>(cycleDay)]->state, S::Now);
        const Items before = Stock();
        Claim(c.doubled);
        const Items after = Stock();
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i] - before[i], c.gained[i]) << "prop " << i + 1;
        EXPECT_EQ(RewardMgr::Instance->reward_Param.items, c.gained);
        ++count;
        EXPECT_EQ(D().data.dates.size(), static_cast<size_t>(count > 7 ? count - 7 : count));
        EXPECT_EQ(D().data.dates.back(), "2024/10/" + std::to_string(c.day));
    }
}

struct StoredDaily {
    const char* stored;
    const char* logged;
    size_t kept;  // dates read back
};

class StoredSignIn : public SignIn, public ::testing::WithParamInterface<StoredDaily> {};

// A record that cannot be read is an empty cycle, a cycle of more than seven keeps its last seven;
// each says so, and no other record is touched.
TEST_P(StoredSignIn, IsLoggedAndReadAsFarAsItMakesSense) {
    eng::PrefStore& store = eng::PrefStore::Current();
    store.SetString("DailyData", GetParam().stored);
    store.SetString("BoxData", "{\"levelCount\":2,\"starCount\":9}");
    store.SetInt("Prop2_Count", 6);
    Launch(10, 30);
    EXPECT_TRUE(LoggedError(GetParam().logged)) << GetParam().logged;
    EXPECT_EQ(D().data.dates.size(), GetParam().kept);
    EXPECT_EQ(store.GetString("BoxData"), "{\"levelCount\":2,\"starCount\":9}");
    EXPECT_EQ(DataMgr::Prop2_Count(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    SignIn, StoredSignIn,
    ::testing::Values(
        StoredDaily{"{\"dates\":[\"2024/10/1\"", "DailyData", 0}, StoredDaily{"[1,2,3]", "DailyData", 0},
        StoredDaily{"{\"dates\":[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"2024/10/30\"]}",
                    "keeping the last 7", 7},
        StoredDaily{"{\"dates\":[\"2024/10/1\",\"\",\"2024/10/2\"]}", "empty dates dropped", 2}));

// The cheat panel's "next day": the day after the last claim, so the next cycle day can be claimed.
TEST_F(SignIn, TheNextDayHookPlaysTheDayAfterTheLastClaim) {
    Launch(10, 3);
    Claim(false);
    EXPECT_FALSE(DailyMgr::DailyReward());
    D().TestDailyReward();
    EXPECT_EQ(D().todayDate, "2024/10/4");
    EXPECT_TRUE(DailyMgr::DailyReward());
    EXPECT_EQ(D().rewardParam.items, (Items{0, 1, 0, 0}));
    EXPECT_EQ(D().rewardItems[1]->state, S::Now);
    // Without a claim there is no day to follow: nothing changes.
    D().data.dates.clear();
    D().TestDailyReward();
    EXPECT_EQ(D().todayDate, "2024/10/4");
}

}  // namespace
