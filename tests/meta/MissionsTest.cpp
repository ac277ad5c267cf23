/*
 * Checks the daily missions and achievements in the running game scene. Setters in DataMgr drive
 * the progress, the rows show it, and the stored record is read back to see that it agrees. One
 * fixture launches the scene itself, so that a test can start the game again on the same store;
 * the other keeps the store in a real directory and looks into the file while a change is still
 * under way. Rows are indexed from 0, but the button names count from 1: Daily(0) is pressed as
 * "DailyMission1".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "data/TempDir.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Clock.h"
#include "engine/data/ScopedPrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/DailyMissionItem.h"
#include "game/meta/MissionMgr.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"
#include "support/OnSwitchOff.h"
#include "support/StoreFile.h"

namespace {

using Props = std::array<int, 4>;

// The game scene as a launch builds it, so a test can launch again on the same device.
class Missions : public GameSceneFixture {
protected:
    Missions() : GameSceneFixture(false) {}
    // The clock offset is global, so a test that moves the day must not leave it to the next one.
    ~Missions() override { eng::Clock::Reset(); }

    // DataMgr is reset before the scene loads, so a second call starts from what the store holds,
    // as a restart does. The helper returns void because ASSERT_TRUE leaves the enclosing function
    // with a plain return.
    void Launch() {
        DataMgr::ResetForLaunch();
        ASSERT_TRUE(world->LoadSceneNow(GameScene::kGameScene));
        Step();
    }
    // The mission popup open on the menu.
    void OpenMissions() {
        ASSERT_TRUE(ReachMenu());
        ASSERT_TRUE(Press("Mission"));
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::MISSION); }, 1));
        RunSeconds(0.4);
    }

    // Looked up on each call, because Launch loads the scene again and a reference kept from
    // before would belong to the former one.
    MissionMgr& M() { return *MissionMgr::Instance; }
    DailyMissionItem& Daily(int j) { return *M().daily_Items[static_cast<size_t>(j)]; }
    AchievementItem& Achievement(int i) { return *M().achievement_Items[static_cast<size_t>(i)]; }
    // A null object counts as off.
    static bool On(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
    // The row's count, and whether it shows its claim button rather than the not-yet look.
    std::string DailyShows(int j) {
        const DailyMissionItem& row = Daily(j);
        // Exactly one of the two looks must be on. EXPECT_NE only records a failure, so the
        // function can still return its text; an ASSERT would not compile in a function returning
        // a string.
        EXPECT_NE(On(row.obj_Receive), On(row.obj_Disable)) << "row " << j;
        return row.text_Progress->GetText() + (On(row.obj_Receive) ? " claim" : " not yet");
    }
    std::string AchievementShows(int i) {
        const AchievementItem& row = Achievement(i);
        EXPECT_NE(On(row.obj_Receive), On(row.obj_Disable)) << "achievement " << i;
        return row.text_Progress->GetText() + (On(row.obj_Receive) ? " claim" : " not yet");
    }
    MissionReceiveInfo Stored() {
        // Parsed from the store rather than taken from the manager, so a check through it shows
        // that the change was stored.
        return MissionReceiveInfo::FromJson(store.Store().GetString(MissionReceiveInfo::kKey));
    }
    static Props PropsHeld() {
        return {DataMgr::Prop1_Count(), DataMgr::Prop2_Count(), DataMgr::Prop3_Count(),
                DataMgr::Prop4_Count()};
    }
    static std::string Today() { return eng::Clock::Today().ToShortDateString(); }
};

TEST_F(Missions, AFirstStartHasTheLoginDoneAndTheMarkOnTheMenu) {
    Launch();
    EXPECT_EQ(DailyShows(0), "1/1 claim");
    EXPECT_EQ(DailyShows(1), "0/5 not yet");
    EXPECT_EQ(DailyShows(2), "0/1 not yet");
    EXPECT_FLOAT_EQ(Daily(0).img_Progress->FillAmount(), 1);
    EXPECT_FLOAT_EQ(Daily(1).img_Progress->FillAmount(), 0);
    EXPECT_EQ(AchievementShows(0), "0/10 not yet");
    EXPECT_EQ(AchievementShows(1), "0/10 not yet");
    EXPECT_FALSE(On(M().daily_Null));
    EXPECT_TRUE(On(M().obj_Sign));
    EXPECT_TRUE(MissionMgr::Reward_Daily);
    EXPECT_FALSE(MissionMgr::Reward_Achievement);
    EXPECT_TRUE(On(M().obj_Daily));
    EXPECT_FALSE(On(M().obj_Achievement));
    // Each row shows the one prop it pays.
    for (int j = 0; j < 3; ++j) {
        const Reward_Param& p = Daily(j).param;
        EXPECT_EQ(p.items[0] + p.items[1] + p.items[2] + p.items[3], 1) << j;
        EXPECT_TRUE(On(&Daily(j).img_Reward->GameObject()));
    }
    const MissionReceiveInfo r = Stored();
    EXPECT_EQ(r.daily_Date, Today());
    EXPECT_EQ(r.daily_Desc, (std::vector<int>{1, 0, 0}));
    // Reaching the target does not set the claim flag: the login is 1/1, yet its entry stays 0
    // until it is claimed.
    EXPECT_EQ(r.daily_Data, (std::vector<int>{0, 0, 0}));
}

// The counters' setters report to the missions: a watched video, a won level.
TEST_F(Missions, AVideoMakesMissionTwoClaimableAndMovesTheVideoAchievement) {
    Launch();
    // One video moves two rows: the third daily mission, with a target of 1, and the first
    // achievement, at 1 of 10.
    DataMgr::SetRewarded_Count(DataMgr::Rewarded_Count() + 1);
    EXPECT_EQ(DailyShows(2), "1/1 claim");
    EXPECT_EQ(AchievementShows(0), "1/10 not yet");
    EXPECT_FLOAT_EQ(Achievement(0).img_Progress->FillAmount(), 0.1f);
    EXPECT_EQ(DailyShows(1), "0/5 not yet");
    EXPECT_EQ(Stored().daily_Desc, (std::vector<int>{1, 0, 1}));

    // Progress past the target stays, also after the claim.
    for (int won = 1; won <= 7; ++won) DataMgr::SetCompleted_Count(won);
    // Seven calls give 7 against a target of 5; the text is not capped at the target.
    EXPECT_EQ(DailyShows(1), "7/5 claim");
    EXPECT_EQ(AchievementShows(1), "7/10 not yet");
    EXPECT_EQ(Stored().daily_Desc, (std::vector<int>{1, 7, 1}));
    M().Receive_DailyMission(1);
    DataMgr::SetCompleted_Count(8);
    // Progress goes on counting after the claim, and the claim flag stays set beside it.
    EXPECT_EQ(Stored().daily_Desc, (std::vector<int>{1, 8, 1}));
    EXPECT_EQ(Stored().daily_Data, (std::vector<int>{0, 1, 0}));
}

TEST_F(Missions, AClaimPaysItsPropOnceShrinksTheRowAwayAndIsStored) {
    Launch();
    OpenMissions();
    const Props before = PropsHeld();
    // A copy taken before the press, so the amounts compared below cannot change with the row.
    const Reward_Param pays = Daily(0).param;
    ASSERT_TRUE(Press("DailyMission1"));
    const Props after = PropsHeld();
    for (size_t p = 0; p < 4; ++p) EXPECT_EQ(after[p], before[p] + pays.items[p]) << "prop " << p + 1;
    // Paid with the claim: the plain dialog only shows what came.
    const RewardMgr& dialogs = *RewardMgr::Instance;
    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Other));
    EXPECT_EQ(dialogs.reward_Param.items, pays.items);
    // Without a confirm callback, closing the dialog has nothing left to pay.
    EXPECT_FALSE(dialogs.reward_Param.callback_Confirm);
    EXPECT_EQ(Stored().daily_Data, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(CanvasMgr::Instance->menu_Info.text_PropCount1->GetText(), std::to_string(after[0]));

    // It shrinks away over 0.35 s; a second press meanwhile pays nothing.
    RunSeconds(0.15);
    // At 0.15 s of 0.35 s the scale lies strictly between its ends, which shows that the row is
    // still shrinking.
    const float mid = Daily(0).GetTransform().LocalScale().x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1);
    // The button still takes a press while the row shrinks, so paying once has to be ensured by
    // the claim itself.
    EXPECT_TRUE(Press("DailyMission1"));
    EXPECT_EQ(PropsHeld(), after);
    // 0.15 + 0.3 = 0.45 s, past the 0.35 s the row needs to go.
    RunSeconds(0.3);
    ASSERT_TRUE(Press("OtherReward"));
    EXPECT_EQ(PropsHeld(), after);
    EXPECT_FALSE(dialogs.IsShowing(RewardMgr::Kind::Other));
    EXPECT_FALSE(On(&Daily(0).GameObject()));
    // Two missions are still unclaimed, so the placeholder stays off.
    EXPECT_FALSE(On(M().daily_Null));
    // Nothing left to claim: the menu's mark goes.
    EXPECT_FALSE(On(M().obj_Sign));

    // All three claimed: the placeholder.
    DataMgr::SetRewarded_Count(1);
    // Five separate calls, because each call counts as one won level for the mission, whatever
    // number it passes.
    for (int won = 1; won <= 5; ++won) DataMgr::SetCompleted_Count(won);
    for (const char* claim : {"DailyMission2", "DailyMission3"}) {
        ASSERT_TRUE(Press(claim));
        RunSeconds(0.5);
        ASSERT_TRUE(Press("OtherReward"));
    }
    EXPECT_TRUE(On(M().daily_Null));
    EXPECT_EQ(Stored().daily_Data, (std::vector<int>{1, 1, 1}));
}

TEST_F(Missions, TwentyFiveLevelsClaimTwiceAndTheTargetGrowsToThirty) {
    Launch();
    DataMgr::SetCompleted_Count(25);
    // The achievement goes by the total, so a single call to 25 is enough. Levels 1, 2 and 3 ask
    // for 10, 20 and 30: 25 covers two claims and falls short of the third.
    EXPECT_EQ(AchievementShows(1), "25/10 claim");
    EXPECT_TRUE(MissionMgr::Reward_Achievement);
    OpenMissions();
    ASSERT_TRUE(Press("MissionAchievementTab"));
    EXPECT_FALSE(On(M().obj_Daily));
    EXPECT_TRUE(On(M().obj_Achievement));
    const Props before = PropsHeld();
    ASSERT_TRUE(Press("Achievement2"));
    // The first claim raises the level to 2; 25 still reaches the new target of 20, so the claim
    // button stays.
    EXPECT_EQ(AchievementShows(1), "25/20 claim");
    const RewardMgr& dialogs = *RewardMgr::Instance;
    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Other));
    EXPECT_EQ(dialogs.reward_Param.items, (Props{3, 3, 3, 3}));
    RunSeconds(0.5);
    ASSERT_TRUE(Press("OtherReward"));
    ASSERT_TRUE(Press("Achievement2"));
    EXPECT_EQ(AchievementShows(1), "25/30 not yet");
    EXPECT_FLOAT_EQ(Achievement(1).img_Progress->FillAmount(), 25.0f / 30.0f);
    // Called directly, since the row no longer shows its claim button; the handler must refuse by
    // itself.
    Achievement(1).Cliked();  // nothing left to claim
    const Props after = PropsHeld();
    // Two claims at 3 of each prop make 6, so the extra call above added nothing.
    for (size_t p = 0; p < 4; ++p) EXPECT_EQ(after[p], before[p] + 6) << "prop " << p + 1;
    EXPECT_EQ(Stored().achievement_data, (std::vector<int>{1, 3}));
    EXPECT_FALSE(MissionMgr::Reward_Achievement);
}

// The day is read once, at start-up: the first start on a new day renews the daily missions, and the
// achievements carry on.
TEST_F(Missions, ANewDayThroughTheClockRenewsTheDailyMissionsOnly) {
    Launch();
    DataMgr::SetRewarded_Count(1);
    // The two kinds of progress part here: the daily mission gains 1 for the call, while the
    // achievement sees the total of 12, enough for its first claim at 10.
    DataMgr::SetCompleted_Count(12);
    M().Receive_DailyMission(0);
    M().Receive_Achievement(1);
    const MissionReceiveInfo yesterday = Stored();
    ASSERT_EQ(yesterday.daily_Desc, (std::vector<int>{1, 1, 1}));

    // Past midnight without a restart: still yesterday's missions.
    eng::Clock::SetOffsetMinutes(24 * 60);
    DataMgr::SetCompleted_Count(13);
    EXPECT_EQ(Stored().daily_Date, yesterday.daily_Date);
    // The won level still counts for the old day, from 1 to 2, because the date is not looked at
    // again while the game runs.
    EXPECT_EQ(Stored().daily_Desc, (std::vector<int>{1, 2, 1}));

    Launch();
    const MissionReceiveInfo today = Stored();
    EXPECT_EQ(today.daily_Date, Today());
    EXPECT_NE(today.daily_Date, yesterday.daily_Date);
    // Renewed progress starts with the login already counted, not at zero.
    EXPECT_EQ(today.daily_Desc, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(today.daily_Data, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(today.achievement_data, (std::vector<int>{1, 2}));
    EXPECT_EQ(DailyShows(0), "1/1 claim");
    EXPECT_TRUE(On(&Daily(0).GameObject()));
    // The level reached and the total both survive the new day: level 2 asks for 20, and 13 levels
    // are won.
    EXPECT_EQ(AchievementShows(1), "13/20 not yet");

    // A restart on the same day keeps the day's progress.
    DataMgr::SetCompleted_Count(14);
    Launch();
    // The single call before the restart is the 1 shown here; a renewal would have put it back to
    // 0.
    EXPECT_EQ(DailyShows(1), "1/5 not yet");
}

// On a device whose store is a real file: a claim's payment and its mark reach the file together.
class MissionClaims : public GameSceneFixture {
protected:
    // ResetForLaunch comes after the file-backed store is in place, so DataMgr starts over on that
    // store.
    MissionClaims() : file(eng::PrefStore::OpenDirectory(dir.Path())) { DataMgr::ResetForLaunch(); }
    // Reads prefs.db itself instead of asking the store, so a value that has not been written yet
    // does not show.
    std::string Committed(const char* key) const { return CommittedValue(dir / "prefs.db", key); }

    // Declared before the store, which is opened inside this directory; destruction runs in
    // reverse, so the store goes first.
    TempDir dir;
    eng::ScopedPrefStore file;
};

TEST_F(MissionClaims, AClaimIsPaidAndMarkedInOneWrite) {
    ASSERT_TRUE(ReachMenu());
    MissionMgr& m = *MissionMgr::Instance;
    const Reward_Param pays = m.daily_Items[0]->param;
    // Which prop the row pays is not assumed. Items of {0, 0, 1, 0} give index 2 and the key
    // "Prop3_Count"; if no entry is 1, the index is 4 and the check below stops the test.
    const size_t prop =
        static_cast<size_t>(std::find(pays.items.begin(), pays.items.end(), 1) - pays.items.begin());
    ASSERT_LT(prop, 4u);
    const std::string key = "Prop" + std::to_string(prop + 1) + "_Count";
    const std::string before = Committed(key.c_str());
    // The claim leaves nothing claimable: the menu's mark goes out while the claim is being written.
    std::string propMidway, recordMidway;
    // Hooked up before the press. The callback reads the file at the moment the mark goes out and
    // writes to the locals above, which outlive the press.
    m.obj_Sign->AddComponent<OnSwitchOff>()->then = [&] {
        propMidway = Committed(key.c_str());
        recordMidway = Committed(MissionReceiveInfo::kKey);
    };
    PopupMgr::Show(GAME_POPUP::MISSION, false);
    RunSeconds(0.4);
    ASSERT_TRUE(Press("DailyMission1"));
    EXPECT_EQ(propMidway, before) << "the prop reaches the file no sooner than the claim";
    // Also fails if the hook never ran, since the string would then be empty.
    EXPECT_NE(recordMidway.find("\"daily_Data\":[0,0,0]"), std::string::npos) << recordMidway;
    // One held before and one paid.
    EXPECT_EQ(Committed(key.c_str()), "2");
    EXPECT_NE(Committed(MissionReceiveInfo::kKey).find("\"daily_Data\":[1,0,0]"), std::string::npos);
}

// Whichever reward a video paid, its count and the mission progress it makes reach the file together.
TEST_F(MissionClaims, AWatchedVideoIsCountedAndProgressedInOneWrite) {
    ASSERT_TRUE(ReachMenu());
    PopupMgr::Show(GAME_POPUP::MISSION, false);
    RunSeconds(0.4);
    std::string countMidway, recordMidway;
    // The third mission has a target of 1, so one video completes it and its not-yet look goes off
    // while the progress is being handled. That gives a point between the change in the game and
    // the write to the file.
    MissionMgr::Instance->daily_Items[2]->obj_Disable->AddComponent<OnSwitchOff>()->then = [&] {
        countMidway = Committed("RewardedCount");
        recordMidway = Committed(MissionReceiveInfo::kKey);
    };
    const std::string countBefore = Committed("RewardedCount");
    DataMgr::SetRewarded_Count(DataMgr::Rewarded_Count() + 1);
    EXPECT_EQ(countMidway, countBefore) << "the count reaches the file no sooner than the mission";
    // Midway the file still holds the old progress, 0 for the third mission, next to the old
    // count.
    EXPECT_NE(recordMidway.find("\"daily_Desc\":[1,0,0]"), std::string::npos) << recordMidway;
    EXPECT_EQ(Committed("RewardedCount"), "1");
    // Once the setter has returned, the new count and the third mission's 1 are both in the file.
    EXPECT_NE(Committed(MissionReceiveInfo::kKey).find("\"daily_Desc\":[1,0,1]"), std::string::npos);
}

}  // namespace
