#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/TempDir.h"
#include "engine/data/PrefStore.h"
#include "engine/data/ScopedPrefStore.h"
#include "game/flow/GlobalMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/DailyMissionItem.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/MissionMgr.h"
#include "game/platform/Constant.h"
#include "scene/GameSceneFixture.h"
#include "support/OnSwitchOff.h"
#include "support/ScopedHost.h"
#include "support/StoreFile.h"

namespace {

// The game on a device whose store is a real file, so that what another process would read can be
// told apart from what the game has only begun to write.
class GameEvents : public GameSceneFixture {
protected:
    GameEvents() : store(eng::PrefStore::OpenDirectory(dir.Path())) { DataMgr::ResetForLaunch(); }

    std::string Committed(const char* key) const { return CommittedValue(dir / "prefs.db", key); }
    // A win of the selected level as the last meld ends it.
    void Win() {
        Game().mode = GAME_MODE::LEVEL;
        Game().levelTimer = 95;
        Game().Game_Result(true, false);
    }

    TempDir dir;
    eng::ScopedPrefStore store;
};

TEST_F(GameEvents, AWinLandsAsOneWriteOrNotAtAll) {
    ASSERT_TRUE(ReachMenu());
    DataMgr::SetLevel_Unlocks(3);
    std::string unlocksMidway, countMidway;
    // The win's count makes the daily mission of five levels claimable: its not-yet look goes out while
    // the win is being written, after the unlock.
    for (int won = 1; won <= 4; ++won) DataMgr::SetCompleted_Count(won);
    PopupMgr::Show(GAME_POPUP::MISSION, false);
    RunSeconds(0.4);
    MissionMgr::Instance->daily_Items[1]->obj_Disable->AddComponent<OnSwitchOff>()->then = [&] {
        unlocksMidway = Committed("LevelUnlocks");
        countMidway = Committed("CompletedCount");
    };
    DataMgr::SetLevel(3);
    Win();
    EXPECT_EQ(unlocksMidway, "3") << "nothing of the win reaches the file before all of it does";
    EXPECT_EQ(countMidway, "4");
    EXPECT_EQ(Committed("LevelUnlocks"), "4");
    EXPECT_EQ(Committed("CompletedCount"), "5");
    EXPECT_NE(Committed("LevelCompletedData").find("\"level\":3"), std::string::npos);
}

TEST_F(GameEvents, AnEntryRewardIsMarkedTakenAndPaidInOneWrite) {
    ASSERT_TRUE(ReachMenu());
    PopupMgr::Show(GAME_POPUP::INSTALLED, false);
    RunSeconds(0.4);
    CanvasMgr::Instance->Button_Click("GetInstallReward");
    // Before its dialog has even closed: a kill now must not leave it taken but unpaid.
    EXPECT_EQ(Committed("Installed"), "1");
    EXPECT_EQ(Committed("Prop1_Count"), "3");
    EXPECT_EQ(Committed("Prop2_Count"), "3");
}

// A claim is stored with its pay before anything is shown: the sign-in's day with its prop, a box's
// spent progress with its props, a gift's grant with all four props.
TEST_F(GameEvents, ARewardClaimIsStoredWithItsPayInOneWrite) {
    ASSERT_TRUE(ReachMenu(true));
    struct Row {
        const char* name;
        std::function<void()> claim;
        std::vector<std::pair<const char*, std::string>> committed;
    };
    const Row rows[] = {
        {"the sign-in",
         [] { DailyMgr::Instance->GetDailyReward(false); },
         {{"Prop1_Count", "2"}, {"DailyData", "{\"dates\":[\"" + DailyMgr::Instance->todayDate + "\"]}"}}},
        {"the level box",
         [] {
             BoxMgr::SetLevelCount(6);
             BoxMgr::Instance->GetBoxReward(BoxType::LevelBox, false);
         },
         {{"Prop1_Count", "4"}, {"Prop4_Count", "3"}, {"BoxData", "{\"levelCount\":1,\"starCount\":0}"}}},
        {"gift 2",
         [] {
             GiftMgr::Instance->ShowGift_2();
             GiftMgr::Instance->RunAction_G2();
         },
         {{"Prop1_Count", "5"}, {"Prop2_Count", "4"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.claim();
        for (const auto& [key, value] : row.committed) EXPECT_EQ(Committed(key), value) << key;
    }
}

// An arcade win (its level and its pay), the doubling of its pay and a revive's count each reach the
// file in one commit: a kill halfway leaves all of the event or none of it.
TEST_F(GameEvents, AnArcadeEventIsOneCommit) {
    ASSERT_TRUE(ReachMenu());
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    int commits = 0;
    eng::PrefStore::Current().SetCommitHook([&commits] { ++commits; });
    struct Row {
        const char* name;
        bool vitalitySystem;
        std::function<void()> act;
        std::vector<const char*> written;
    };
    const Row rows[] = {
        {"a win paying vitality",
         true,
         [] { CanvasMgr::Instance->Show_ArcedeResult(true); },
         {"ArcadeLevel", "VitalityData"}},
        {"its pay doubled",
         true,
         [] { CanvasMgr::Instance->Button_Click("ArcadeDouble"); },
         {"RewardedCount", "VitalityData"}},
        {"a win paying a prop", false, [] { CanvasMgr::Instance->Show_ArcedeResult(true); }, {"ArcadeLevel"}},
        {"its pay doubled",
         false,
         [] { CanvasMgr::Instance->Button_Click("ArcadeDouble"); },
         {"RewardedCount"}},
        {"a revive by video",
         false,
         [] {
             PopupMgr::Show(GAME_POPUP::ARCADESELECTED, true);
             CanvasMgr::Instance->Button_Click("ArcadeSelectReward");
         },
         {"RewardedCount"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.vitalitySystem ? " (vitality on)" : " (vitality off)"));
        GlobalMgr::Instance->vitalitySystem = row.vitalitySystem;
        std::vector<std::string> before;
        for (const char* key : row.written) before.push_back(Committed(key));
        commits = 0;
        row.act();
        RunSeconds(1);
        EXPECT_EQ(commits, 1);
        for (size_t i = 0; i < row.written.size(); ++i)
            EXPECT_NE(Committed(row.written[i]), before[i]) << row.written[i];
    }
    eng::PrefStore::Current().SetCommitHook(nullptr);
}

TEST_F(GameEvents, CountersAtTheTopOfTheirRangeStayThere) {
    ASSERT_TRUE(ReachMenu());
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    Constant::instance->isTest = true;
    struct Row {
        const char* name;
        std::function<void()> act;
        std::function<int()> counter;
    };
    const Row rows[] = {
        {"a win of the last level counts and unlocks", [this] { Win(); }, DataMgr::Completed_Count},
        {"the unlock of a win", [this] { Win(); }, DataMgr::Level_Unlocks},
        {"a purchase in the shop", [] { CanvasMgr::Instance->Button_Click("ShopProp1"); },
         DataMgr::Prop1_Count},
        {"the video it costs", [] { CanvasMgr::Instance->Button_Click("ShopProp1"); },
         DataMgr::Rewarded_Count},
        {"an arcade win", [] { CanvasMgr::Instance->Show_ArcedeResult(true); }, DataMgr::ArcadeLevel},
    };
    // One below the top shows the event counted; at the top, that it did not wrap.
    for (const int start : {INT_MAX - 1, INT_MAX})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " from " + std::to_string(start));
            for (const char* key :
                 {"CompletedCount", "LevelUnlocks", "Level", "Prop1_Count", "RewardedCount", "ArcadeLevel"})
                eng::PrefStore::Current().SetInt(key, start);
            DataMgr::ResetForLaunch();
            Game().state = GAME_STATE::MENU;
            row.act();
            RunSeconds(0.5);
            EXPECT_EQ(row.counter(), INT_MAX);
            PopupMgr::Hide(GAME_POPUP::NONE);
            RunSeconds(0.4);
        }
}

}  // namespace
