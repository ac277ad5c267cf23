#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/PopupMgr.h"
#include "game/ui/BatterItem.h"
#include "game/ui/ShakeTipItem.h"
#include "scene/GameSceneFixture.h"

namespace {

class Props : public GameSceneFixture {
protected:
    void Play(int level) {
        hooks.Install();
        StartLevel(level);
        ASSERT_TRUE(WaitForPlay());
        Settled();
        hooks.Clear();
    }
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    Game_Prop& Button(int prop) { return Canvas().props[static_cast<size_t>(prop - 1)]; }
    // The number shows with stock, the video badge without.
    void ExpectBadge(int prop, int stock) {
        SCOPED_TRACE("prop " + std::to_string(prop));
        EXPECT_EQ(DataMgr::PropCount(prop), stock);
        EXPECT_EQ(Button(prop).text_Count->GameObject().ActiveSelf(), stock > 0);
        EXPECT_EQ(Button(prop).obj_Video->ActiveSelf(), stock <= 0);
        if (stock > 0) {
            EXPECT_EQ(Button(prop).text_Count->GetText(), std::to_string(stock));
        }
    }
};

TEST_F(Props, ButtonsSpendTheStockOrPlayAVideoAndFollowEveryChange) {
    Play(3);
    for (int p = 1; p <= 4; ++p) ExpectBadge(p, 1);
    DataMgr::SetPropCount(2, -1);  // stored as 0; the button turns to its video badge at once
    ExpectBadge(2, 0);

    // Prop 1 from stock: two melds leave the heap and the button has nothing left.
    const size_t before = Tiles().tiles_All.size();
    Canvas().Prop_Click("Prop_1");
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    EXPECT_EQ(Tiles().tiles_All.size(), before - 4);  // no triples in this level's rule
    ExpectBadge(1, 0);
    EXPECT_TRUE(hooks.reports.empty());
    RunSeconds(1);

    // Behind the rules nothing happens, not even a video.
    Canvas().Button_Click("Rule");
    ASSERT_EQ(Game().state, GAME_STATE::PAUSED);
    Canvas().Prop_Click("Prop_2");
    EXPECT_TRUE(hooks.reports.empty());
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_TRUE(CloseRules());

    // Prop 3 with no stock: its video, then the icon flies to the clock and 60 s are added.
    DataMgr::SetPropCount(3, 0);
    const float timer = Game().timer;
    Canvas().Prop_Click("Prop_3");
    EXPECT_EQ(hooks.reports, (std::vector<std::string>{"Video 40004 加载", "Video 40004 成功"}));
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    eng::Image& fx = *Canvas().Img_PropFx;
    EXPECT_TRUE(fx.GameObject().ActiveSelf());
    EXPECT_EQ(fx.GetSprite(), Button(3).icon_Prop);
    // A prop paid by video leaves play running while the icon flies; the time comes when it lands.
    RunSeconds(0.25);
    EXPECT_NEAR(Game().timer, timer - 0.25f, 0.02);
    ASSERT_TRUE(RunUntil([&] { return !fx.GameObject().ActiveSelf(); }, 0.5));
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    EXPECT_NEAR(Game().timer, timer + 60 - CanvasMgr::kPropFxSeconds, 0.05);
    EXPECT_NEAR(glm::distance(fx.GetTransform().Position(), Button(3).trans_Target->Position()), 0, 1e-3);
    ExpectBadge(3, 0);

    // Prop 4 freezes the combo for 30 s; a second one restarts the 30 s.
    BatterItem& batter = *Game().batter;
    Canvas().Prop_Click("Prop_4");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.6));
    EXPECT_TRUE(batter.freezing);
    EXPECT_EQ(batter.batter_Fill->GetColor(), batter.color_Disable);
    RunSeconds(20);
    Canvas().Prop_Click("Prop_4");  // none left: a video, and the freeze starts over
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.6));
    RunSeconds(20);
    EXPECT_TRUE(batter.freezing);
    RunSeconds(11);
    EXPECT_FALSE(batter.freezing);
    EXPECT_EQ(batter.batter_Fill->GetColor(), batter.color_Normal);
    EXPECT_EQ(DataMgr::Prop4_Count(), 0);
}

TEST_F(Props, TheIdleHintOpensAPropPageThatUsesTheStockOrOffersAVideo) {
    Play(3);
    DataMgr::SetPropCount(2, 0);
    Canvas().Set_PropContent(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(i + 1).obj_Content->ActiveSelf(), i == 1);
    EXPECT_TRUE(Button(2).obj_Get->ActiveSelf());
    EXPECT_FALSE(Button(2).obj_Use->ActiveSelf());
    Canvas().Set_PropContent(2);
    EXPECT_FALSE(Button(2).obj_Content->ActiveSelf());
    EXPECT_FALSE(Button(3).obj_Get->ActiveSelf());
    EXPECT_TRUE(Button(3).obj_Use->ActiveSelf());
    Canvas().Set_PropContent(7);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Button(i + 1).obj_Content->ActiveSelf());

    // Ten idle seconds bring the hints: the buttons shake, one of the first three says "try this".
    RunSeconds(10.2);
    ASSERT_TRUE(Game().shaking);
    for (size_t i = 0; i < 4; ++i) {
        const ShakeTipItem& hint = *Game().shakeTips[i];
        EXPECT_TRUE(hint.shaking);
        EXPECT_TRUE(hint.animation->IsPlaying(hint.showAni));
    }
    EXPECT_FALSE(Game().shakeTips.back()->shaking);  // the arcade view's hint stays still
    int shown = 0, tip = 0;
    for (int i = 0; i < 3; ++i)
        if (Game().propTips[static_cast<size_t>(i)]->ActiveSelf()) ++shown, tip = i + 1;
    ASSERT_EQ(shown, 1);
    ASSERT_TRUE(Press("PropTip_" + std::to_string(tip)));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::PROP));
    EXPECT_TRUE(Button(tip).obj_Content->ActiveSelf());
    RunSeconds(0.4);
    ASSERT_TRUE(Press("PropClose"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.5));

    // From the page, with stock: the page closes and the prop does its work; play goes on.
    DataMgr::SetPropCount(3, 1);
    Game().state = GAME_STATE::PAUSED;
    Canvas().Set_PropContent(2);
    PopupMgr::Show(GAME_POPUP::PROP, false);
    RunSeconds(0.4);
    const float timer = Game().timer;
    ASSERT_TRUE(Press("UseProp_3"));
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::PROP));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.6));
    EXPECT_NEAR(Game().timer, timer + 60, 0.6);
    EXPECT_EQ(DataMgr::Prop3_Count(), 0);
    // Without stock the page's video grants the prop and counts the video, with no report.
    hooks.Clear();
    Game().state = GAME_STATE::PAUSED;
    Canvas().Set_PropContent(2);
    PopupMgr::Show(GAME_POPUP::PROP, false);
    RunSeconds(0.4);
    ASSERT_TRUE(Press("GetProp_3"));
    EXPECT_TRUE(hooks.reports.empty());
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.6));
    EXPECT_EQ(DataMgr::Prop3_Count(), 0);
}

}  // namespace

namespace {

// A prop paid by video from its page: the page goes first, as with its Use button, so play never runs
// behind an open dialog.
TEST_F(Props, APropPaidByVideoFromItsPageClosesThePageBeforePlayResumes) {
    Play(3);
    DataMgr::SetPropCount(3, 0);
    RunSeconds(10.2);  // the idle hint over one of the first three props
    int tip = 0;
    for (int i = 0; i < 3; ++i)
        if (Game().propTips[static_cast<size_t>(i)]->ActiveSelf()) tip = i + 1;
    ASSERT_GT(tip, 0);
    ASSERT_TRUE(Click("PropTip_" + std::to_string(tip)));
    ASSERT_TRUE(PopupMgr::IsOpen(GAME_POPUP::PROP));
    Canvas().Set_PropContent(2);
    RunSeconds(0.4);
    ASSERT_TRUE(Click("GetProp_3"));
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::PROP));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.6));
    RunSeconds(0.5);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::PROP));
    EXPECT_TRUE(PopupMgr::Instance->enabledPopups.empty());
}

}  // namespace
