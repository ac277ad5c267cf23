#include <gtest/gtest.h>

#include "engine/data/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/PropStock.h"
#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using Items = std::array<int, 4>;

class Boxes : public GameSceneFixture {
protected:
    BoxMgr& B() { return *BoxMgr::Instance; }
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    static bool On(const eng::SceneObject* o) { return o && o->ActiveSelf(); }
    static Items Stock() { return PropStock::Held(); }
    // A won level as the game settles it.
    void Win(int level) {
        Game().mode = GAME_MODE::LEVEL;
        DataMgr::SetLevel(level);
        Game().levelTimer = 100;
        Game().Game_Result(true, false);
        PopupMgr::Hide(GAME_POPUP::NONE);
        RewardMgr::Instance->HideBoxReward();
    }
    // The box popup as the menu's box button opens it; pressing its claim once it has opened.
    void OpenAndClaim(const char* box, const char* claim) {
        ASSERT_TRUE(Press(box));
        RunSeconds(0.4);
        ASSERT_TRUE(Press(claim));
        ASSERT_TRUE(RunUntil([] { return RewardMgr::Instance->IsShowing(RewardMgr::Kind::Other); }, 1));
        RewardMgr::Instance->HideOtherReward();
    }
};

// The bars and texts by progress, and when each box opens.
TEST_F(Boxes, BarsShowTheProgressAndEachBoxOpensWhenFull) {
    ASSERT_TRUE(ReachMenu());
    const struct {
        int levels, stars;
        const char *levelText, *starText;
        bool levelReady, starReady;
    } cases[] = {{0, 0, "0/5", "0/15", false, false},
                 {4, 14, "4/5", "14/15", false, false},
                 {5, 15, "5/5", "15/15", true, true},
                 {7, 17, "7/5", "17/15", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelText);
        BoxMgr::SetLevelCount(c.levels);
        BoxMgr::SetStarCount(c.stars);
        EXPECT_EQ(B().levelProgress->GetText(), c.levelText);
        EXPECT_EQ(B().starProgress->GetText(), c.starText);
        EXPECT_FLOAT_EQ(B().levelFill->FillAmount(), std::min(1.0f, c.levels / 5.0f));
        EXPECT_EQ(B().levelCompleted, c.levelReady);
        EXPECT_EQ(B().starCompleted, c.starReady);
        EXPECT_EQ(On(B().levelReady), c.levelReady);
        EXPECT_EQ(On(B().starReady), c.starReady);
        for (const BoxType type : {BoxType::LevelBox, BoxType::StarBox}) {
            const bool ready = type == BoxType::LevelBox ? c.levelReady : c.starReady;
            Canvas().Set_BoxReward(type);
            const BoxReward_Info& popup = Canvas().boxReward_Info;
            EXPECT_EQ(popup.textTile->GetText(), type == BoxType::LevelBox ? "关卡宝箱" : "星星宝箱");
            EXPECT_EQ(On(popup.levelReward), type == BoxType::LevelBox);
            EXPECT_EQ(On(popup.starReward), type == BoxType::StarBox);
            EXPECT_EQ(On(popup.buttons), ready);
            EXPECT_EQ(On(popup.completedText), ready);
            EXPECT_EQ(On(popup.unCompletedText), !ready);
            PopupMgr::Hide(GAME_POPUP::BOX);
            RunSeconds(0.4);
        }
    }
}

// Won levels fill the level box only when they were the newest; four leave it closed, the fifth opens
// it, and a claim spends five and gives two of each.
TEST_F(Boxes, NewLevelsFillTheLevelBoxAndAClaimSpendsFive) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::PAUSED; }, 10));
    for (int level = 1; level <= 4; ++level) Win(level);
    Win(2);  // a replay adds nothing
    EXPECT_EQ(BoxMgr::LevelCount(), 4);
    EXPECT_FALSE(B().GetBoxState(BoxType::LevelBox));
    // Claiming a box that is not full gives nothing (a second tap, a stale press).
    const Items before = Stock();
    B().GetBoxReward(BoxType::LevelBox, false);
    EXPECT_EQ(Stock(), before);
    EXPECT_EQ(BoxMgr::LevelCount(), 4);
    EXPECT_TRUE(LoggedError("宝箱未满"));
    Win(5);
    EXPECT_TRUE(B().GetBoxState(BoxType::LevelBox));

    Game().Game_Menu(false);
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(B().levelProgress->GetText(), "5/5");
    OpenAndClaim("LevelBox", "BoxReward");
    EXPECT_EQ(Stock(), (Items{before[0] + 2, before[1] + 2, before[2] + 2, before[3] + 2}));
    EXPECT_EQ(B().levelProgress->GetText(), "0/5");
    EXPECT_EQ(Canvas().menu_Info.text_PropCount1->GetText(), std::to_string(before[0] + 2));
    EXPECT_EQ(eng::PrefStore::Current().GetString("BoxData"),
              "{\"levelCount\":0,\"starCount\":" + std::to_string(BoxMgr::StarCount()) + "}");
}

// Seventeen stars, claimed doubled after the video: two of each, and 2/15 left.
TEST_F(Boxes, TheStarBoxDoubledKeepsTheSurplus) {
    ASSERT_TRUE(ReachMenu());
    BoxMgr::SetStarCount(17);
    const Items before = Stock();
    OpenAndClaim("StarBox", "BoxDouble");
    EXPECT_EQ(RewardMgr::Instance->reward_Param.items, (Items{2, 2, 2, 2}));
    EXPECT_EQ(Stock(), (Items{before[0] + 2, before[1] + 2, before[2] + 2, before[3] + 2}));
    EXPECT_EQ(BoxMgr::StarCount(), 2);
    EXPECT_EQ(B().starProgress->GetText(), "2/15");
}

struct StoredBoxes {
    const char* stored;
    int levels, stars;
    const char* logged;
};

class StoredBoxData : public GameSceneFixture, public ::testing::WithParamInterface<StoredBoxes> {
protected:
    StoredBoxData() : GameSceneFixture(false) {}
};

// A record that cannot be read starts both boxes at 0; a count out of range is held to it; each is
// logged and the other records stay.
TEST_P(StoredBoxData, IsLoggedAndHeldToItsRange) {
    eng::PrefStore& store = eng::PrefStore::Current();
    store.SetString("BoxData", GetParam().stored);
    store.SetString("DailyData", "{\"dates\":[\"2024/10/1\"]}");
    DataMgr::ResetForLaunch();
    world->LoadSceneNow(GameScene::kGameScene);
    EXPECT_TRUE(LoggedError(GetParam().logged));
    EXPECT_EQ(BoxMgr::LevelCount(), GetParam().levels);
    EXPECT_EQ(BoxMgr::StarCount(), GetParam().stars);
    EXPECT_EQ(store.GetString("DailyData"), "{\"dates\":[\"2024/10/1\"]}");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StoredBoxData,
    ::testing::Values(StoredBoxes{"{\"levelCount\":", 0, 0, "BoxData"},
                      StoredBoxes{"{\"levelCount\":-4,\"starCount\":9}", 0, 9, "BoxData levelCount: -4"},
                      StoredBoxes{"{\"levelCount\":3,\"starCount\":\"many\"}", 3, 0, "BoxData"},
                      StoredBoxes{"{\"levelCount\":2,\"starCount\":2147483647}", 2, 1073741823,
                                  "BoxData starCount: 2147483647"}));

}  // namespace
