/*
 * Checks the table that maps button names to actions, first alone with plain lambdas, then inside
 * a running game scene. The scene tests send a command name through CanvasMgr::Button_Click or tap
 * the button's point on screen, step time with RunSeconds or RunUntil, and read back game state,
 * popups, counters and reports. The reward commands are kept as data: RewardRows says what each
 * press starts from and leads to, and one loop plays the rows in three ways. The rows share one
 * scene, so their setups and the end of the loop put back what the next row relies on.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "engine/anim/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/MessageMgr.h"
#include "game/meta/BoxMgr.h"
#include "game/meta/DailyMgr.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/RankMgr.h"
#include "game/meta/RewardMgr.h"
#include "game/meta/VitalityMgr.h"
#include "game/platform/Constant.h"
#include "game/platform/SimVideoItem.h"
#include "game/ui/ButtonCommands.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

TEST(ButtonTable, RowsRunByExactNameAndReplaceEachOther) {
    ButtonCommands table;
    int a = 0, b = 0;
    table.Add("Rule", [&] { ++a; });
    EXPECT_TRUE(table.Run("Rule"));
    EXPECT_FALSE(table.Run("rule"));
    EXPECT_FALSE(table.Run("Rule "));
    table.Add("Rule", [&] { ++b; });
    table.Run("Rule");
    // The first action keeps the 1 from the first successful Run. Had Add kept both rows, the last
    // Run would have raised it to 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// Canvas() and Game are public because the check lambdas in RewardRows get a Commands& from
// outside the class. The other helpers can stay protected, since each TEST_F body is a member of a
// class derived from this one.
class Commands : public GameSceneFixture {
public:
    CanvasMgr& Canvas() { return *CanvasMgr::Instance; }
    using GameSceneFixture::Game;

protected:
    void Click(const std::string& name) { Canvas().Button_Click(name); }
    // A level dealt and waiting behind its rules popup.
    void DealLevel(int level) {
        StartLevel(level);
        // ASSERT_TRUE needs a function that returns void, and a timeout here returns from
        // DealLevel only: the calling test goes on with the failure recorded.
        ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 10));
    }
    // Screen point of a button's centre.
    eng::Vec2 ScreenOfButton(const std::string& command) {
        CommandButton* b = CommandButton::FindActive(*world, command);
        EXPECT_NE(b, nullptr) << command;
        eng::Vec3 c[4];
        b->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre wherever the pivot is.
        // The canvas's own event camera turns it into the screen point that Tap takes.
        return eng::RectUtility::WorldToScreenPoint(Canvas().GetComponent<eng::Canvas>()->EventCamera(),
                                                    (c[0] + c[2]) * 0.5f);
    }
};

TEST_F(Commands, EveryClickPlaysTheClickEvenWithoutARow) {
    ASSERT_TRUE(ReachMenu());
    int clicks = 0;
    Canvas().clickSound.AddListener([&] { ++clicks; });
    Click("NoSuchCommand");
    Click("Mission");
    Canvas().Prop_Click("Prop_9");
    // One for the unknown name, one for "Mission" and one for the prop button, which goes through
    // Prop_Click instead of Button_Click.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::MISSION));
}

TEST_F(Commands, SettingsPausePlayAndOnlyOpenFromTheMenu) {
    ASSERT_TRUE(ReachMenu());
    Click("Setting");
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("SettingClose");
    // IsOpen turns false at the click itself, before any time has run. The wait below lets the
    // closing finish before a level is dealt.
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    RunSeconds(0.4);

    DealLevel(2);
    Click("Setting");  // paused behind the rules: nothing
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("Rule");
    // "Rule" while the rules are already up must not toggle the pause, or play would run on behind
    // the popup.
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    ASSERT_TRUE(CloseRules());
    Click("Setting");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    Click("SettingClose");
    // Closing the settings undoes the pause that opening them caused. From the menu there was no
    // pause to undo, and the state stayed MENU throughout.
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    Click("SettingClose");  // in play, with nothing open: nothing
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    RunSeconds(0.4);
    Click("Rule");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::RULE));
}

TEST_F(Commands, ClosingTheFirstRulesResumesAndShowsTheFirstTipForThreeSeconds) {
    DealLevel(1);
    ASSERT_TRUE(Tiles().first_Tips);
    Click("RuleClose");
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);  // until the rules have closed
    // The click only starts the closing. Play resumes when it is done, so the state is polled for
    // up to half a second instead of being read at once.
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 0.5));
    EXPECT_TRUE(MessageMgr::ShowTips());
    EXPECT_EQ(MessageMgr::Instance->text_Tips->GetText(), "点击选择麻将，进行匹配消除");
    // first_Tips must still be set after 3.1 seconds and be cleared within another 0.5, so the tip
    // ends between 3.1 and 3.6 seconds after play is seen to resume. The message gets 0.3 seconds
    // more before ShowTips has to be false.
    RunSeconds(3.1);
    EXPECT_TRUE(Tiles().first_Tips);
    ASSERT_TRUE(RunUntil([this] { return !Tiles().first_Tips; }, 0.5));
    RunSeconds(0.3);
    EXPECT_FALSE(MessageMgr::ShowTips());
    // A later rules popup of the same level brings no tip.
    Click("Rule");
    RunSeconds(0.4);
    // first_Tips is false by now, which is what keeps this second closing from showing the message
    // again.
    Click("RuleClose");
    RunSeconds(0.5);
    EXPECT_FALSE(MessageMgr::ShowTips());
}

TEST_F(Commands, ChallengeViewAndTheFreeChallenge) {
    DataMgr::SetLevel_Unlocks(3);
    ASSERT_TRUE(ReachMenu());
    Click("ChallengeMode");
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::CHALLENGE));
    Click("ChallengeClose");
    EXPECT_EQ(Canvas().ActiveView(), static_cast<int>(GAME_VIEW::MENU));
    Click("ChallengeMode");
    Click("ChallengeFree");
    EXPECT_EQ(Game().mode, GAME_MODE::CHALLENGE);
    // Mode, state and rule type are already set when the click returns. The game view comes later,
    // so it is waited for below.
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(Game().type, RULE_TYPE::PENG_GANG);
    ASSERT_TRUE(RunUntil([this] { return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::GAME); }, 1));
    EXPECT_EQ(Canvas().game_Info.text_Level->GetText(), "挑战关卡");
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Commands, NextRaisesTheLevelBeforeItIsPrepared) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    ASSERT_FALSE(Tiles().tiles_All.empty());
    Game().Game_Result(false, false);
    Click("Next");
    // No time has run since the click: the old tiles are gone, the level has gone from 2 to 3 and
    // the state is READY, all within the call. "Home" differs here, as it keeps its tiles until
    // the screen is covered.
    EXPECT_TRUE(Tiles().tiles_All.empty());
    EXPECT_EQ(DataMgr::Level(), 3);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(RunUntil(
        [this] {
            // Both must hold in the same frame. A label still showing level 2 with the game view
            // up would mean the level was prepared before it was raised.
            return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::GAME) &&
                   Canvas().game_Info.text_Level->GetText() == "关卡：3";
        },
        1));
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Commands, HomeGoesBackBehindTheCurtainAndOffersTheFirstGift) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    Click("Home");
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_FALSE(Tiles().tiles_All.empty());  // cleared only once the screen is covered
    ASSERT_TRUE(RunUntil([this] { return Canvas().ActiveView() == static_cast<int>(GAME_VIEW::MENU); }, 1));
    EXPECT_TRUE(Tiles().tiles_All.empty());
    // The gift is not yet open in the frame where the menu view appears. It follows within a
    // second, and by then the transition must have ended, so the popup does not come up behind the
    // curtain.
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT));
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::FIRSTGIFT); }, 1));
    EXPECT_FALSE(Game().transition->Running());
}

TEST_F(Commands, DecliningTheReviveEndsTheLevelLostOnceTheOfferHasClosed) {
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    Game().Game_Select(false);
    PopupMgr::Show(GAME_POPUP::SELECTED, true);  // the revive screen's own opening
    RunSeconds(0.4);
    Click("SelectCancle");
    // The click starts the closing of the offer and leaves the state alone. RESULT is set only
    // after that, hence the poll with a limit of half a second.
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::RESULT; }, 0.5));
    EXPECT_TRUE(PopupMgr::Instance->masking);  // the shared backdrop waits for the result
    // A lost level must not count as completed.
    EXPECT_EQ(DataMgr::Completed_Count(), 0);
}

TEST_F(Commands, TheReviveVideoRevivesOnlyWhenWatched) {
    ScopedHost host;
    // In test mode a video is granted at once, which would leave nothing to skip. With the flag
    // off, the simulated host shows one.
    Constant::instance->isTest = false;
    DealLevel(2);
    ASSERT_TRUE(CloseRules());
    // Leaves a tenth of a second on the clock, so the game runs out of time and enters SELECTED by
    // itself instead of through a direct call.
    Game().timer = 0.1f;
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::SELECTED; }, 1));
    PopupMgr::Show(GAME_POPUP::SELECTED, true);
    RunSeconds(0.4);
    Click("SelectReward");
    ASSERT_NE(world->Find("SimHostVideo"), nullptr);
    world->Find("SimHostVideo")->GetTransform().Find("Skip")->Owner().GetComponent<eng::Button>()->Click();
    // Longer than the 3.2 seconds that a full viewing is given below, so a grant that came late in
    // spite of the skip would still be caught by the two checks that follow.
    RunSeconds(4);
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);
    // A skipped video must not use up the offer: the same command starts another one.
    Click("SelectReward");
    RunSeconds(3.2);  // watched to the end
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    // The revived player gets about 60 seconds. The tolerance is for frames stepped after the
    // timer was set.
    EXPECT_NEAR(Game().timer, 60, 0.2);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SELECTED));
}

// The buttons answer real taps through the canvas, and the tutorial's mask lets a tap through only
// where the guide points.
TEST_F(Commands, TapsReachButtonsAndTheTutorialMaskPassesOnlyItsOpening) {
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));  // the tutorial's rules
    // The guide has to be at its first step before the tap, because the step decides where the
    // mask has its opening.
    ASSERT_TRUE(RunUntil([] { return GuideMgr::Instance->index == 0 && GuideMgr::Guiding; }, 1));
    RunSeconds(0.5);
    Tap(ScreenOfButton("RuleClose"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    EXPECT_EQ(GuideMgr::Instance->index, 1);
    // Now the opening is the tray: the settings button outside it does not take the tap.
    Tap(ScreenOfButton("Setting"));
    RunSeconds(0.2);
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    // In play a settings click that arrives opens the dialog and pauses. Popup and state both
    // unchanged show that the tap never got to the button.
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
}

TEST_F(Commands, TheSettingsButtonOpensItsDialogWhenTapped) {
    ASSERT_TRUE(ReachMenu());
    Tap(ScreenOfButton("Setting"));
    // No time is run between the tap and this check, so Tap has to deliver the whole press by
    // itself.
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
    RunSeconds(0.4);
    Tap(ScreenOfButton("SettingClose"));
    EXPECT_FALSE(PopupMgr::IsOpen(GAME_POPUP::SETTING));
}

}  // namespace

namespace {

using Props = std::array<int, 4>;

// One row of the reward commands: what is open before the press, and everything the press leads to
// once its video (if any) has been watched and its popup closed.
struct RewardRow {
    // The command passed to Click. It need not be unique: BoxDouble has two rows, which the trace
    // tells apart by video id.
    const char* name;
    GAME_POPUP open = GAME_POPUP::NONE;  // opened before the press; closed by the row when watched
    // The sign matters to the loop: any value but 0 gives the row a skipped pass, while only
    // values above 0 add expected reports.
    int video = 0;                       // video id reported; 0: none; -1: a video without reports
    const char* click = nullptr;         // a click report instead of a video
    int rewarded = 0;                    // Rewarded_Count gained
    Props props{};                       // stock gained
    // Left empty, the dialog is not compared at all, which is different from expecting four zeros.
    std::optional<Props> dialog = {};    // what the plain reward dialog shows then
    // Runs before the popup is opened and before the counts are read, so stock changed here is not
    // taken for a gain.
    std::function<void(CanvasMgr&)> setup = {};
    // Runs only after a grant, while the reward dialog is still up, never after a skipped video.
    std::function<void(Commands&)> check = {};
    bool drawn = false;  // the props are drawn at random: the stock gains what the dialog shows
};

// Gift 1 and gift 2 hold one of two random sets: what the dialog shows is what was given.
void ExpectGiftShown(const std::array<Props, 2>& sets) {
    const RewardMgr& r = *RewardMgr::Instance;
    EXPECT_TRUE(r.IsShowing(RewardMgr::Kind::Other));
    EXPECT_TRUE(r.reward_Param.items == sets[0] || r.reward_Param.items == sets[1]);
}

// Builds the rows afresh on each call, in the order they are played. The values follow the field
// order of RewardRow, and fields left off the end keep their defaults. An empty pair of braces in
// the dialog's place means no dialog check; in the place of props it means no gain.
std::vector<RewardRow> RewardRows() {
    using P = GAME_POPUP;
    const Props one{1, 1, 1, 1};
    // Returns a setup that runs long after boxAt has returned, so the three arguments are captured
    // by copy. Both counts are set each time, which keeps one box row from depending on another.
    // For example, boxAt(7, 0, LevelBox) must end at 2 levels, as a level box uses up 5, and
    // boxAt(0, 17, StarBox) at 2 stars, as a star box uses up 15.
    const auto boxAt = [](int levels, int stars, BoxType type) {
        return [=](CanvasMgr& c) {
            BoxMgr::SetLevelCount(levels);
            BoxMgr::SetStarCount(stars);
            c.boxReward_Info.type = type;
        };
    };
    return {
        {"ShopProp2",
         P::NONE,
         40012,
         nullptr,
         1,
         {0, 3, 0, 0},
         Props{0, 3, 0, 0},
         {},
         [](Commands& t) {  // the menu's counter follows
             EXPECT_EQ(t.Canvas().menu_Info.text_PropCount2->GetText(),
                       std::to_string(DataMgr::Prop2_Count()));
         }},
        {"ShopProp4", P::NONE, 40012, nullptr, 1, {0, 0, 0, 3}, Props{0, 0, 0, 3}},
        // A fresh device signs in on day 1: one of prop 1, two when doubled. Each row's day is new.
        {"DailyReward",
         P::DAILY,
         0,
         "Click 10004",
         0,
         {1, 0, 0, 0},
         Props{1, 0, 0, 0},
         [](CanvasMgr&) { DailyMgr::Instance->data.dates.clear(); }},
        {"DailyDouble",
         P::DAILY,
         40017,
         nullptr,
         1,
         {2, 0, 0, 0},
         Props{2, 0, 0, 0},
         [](CanvasMgr&) { DailyMgr::Instance->data.dates.clear(); }},
        {"VitalityReward",
         P::VITALITY,
         40016,
         nullptr,
         1,
         {},
         {},
         [](CanvasMgr&) { VitalityMgr::SetVitality(4); },
         [](Commands& t) {  // three points over the cap, and the menu's counter follows
             EXPECT_EQ(VitalityMgr::Vitality(), 7);
             EXPECT_EQ(t.Canvas().menu_Info.text_Vitality->GetText(), "7");
         }},
        {"GetInstallReward",
         P::INSTALLED,
         0,
         nullptr,
         0,
         {2, 2, 0, 0},
         Props{2, 2, 0, 0},
         {},
         [](Commands&) { EXPECT_TRUE(DataMgr::InstalledReward()); }},
        {"GetCommonUse",
         P::COMMONUSE,
         0,
         nullptr,
         0,
         {2, 2, 0, 0},
         Props{2, 2, 0, 0},
         {},
         [](Commands&) { EXPECT_TRUE(DataMgr::CommonUseReward()); }},
        {"Gift", P::NONE, 40009, nullptr, 1, one, one, [](CanvasMgr&) { DataMgr::SetGiftReceived(false); },
         [](Commands&) {
             // The setup clears this flag on every pass, so finding it set is the work of this
             // press and not of an earlier one.
             EXPECT_TRUE(DataMgr::GiftReceived());
             EXPECT_FALSE(GiftMgr::Instance->obj_Gift->ActiveSelf());  // gone until the next cycle
         }},
        {"GiftReward", P::TIMEGIFT, -1, nullptr, 1, one, one,
         [](CanvasMgr&) { DataMgr::SetGiftReceived(false); }},
        {"Gift1Reward",
         P::GIFT_1,
         40011,
         nullptr,
         1,
         {},
         {},
         [](CanvasMgr&) { GiftMgr::Instance->ShowGift_1(); },
         [](Commands&) {
             // The loop compares the stock with the dialog, and this compares the dialog with the
             // possible sets. Together they tie the stock to one of the two: three each of props 1
             // and 3, or three each of props 2 and 4.
             ExpectGiftShown({Props{3, 0, 3, 0}, Props{0, 3, 0, 3}});
         },
         true},
        {"Gift2Reward",
         P::GIFT_2,
         40008,
         nullptr,
         1,
         {},
         {},
         [](CanvasMgr&) { GiftMgr::Instance->ShowGift_2(); },
         [](Commands&) {
             // Props 1 and 2 are in both sets; the draw only decides between props 3 and 4.
             ExpectGiftShown({Props{1, 1, 0, 1}, Props{1, 1, 1, 0}});
         },
         true},
        {"First",
         P::NONE,
         40010,
         nullptr,
         1,
         one,
         one,
         {},
         [](Commands&) {
             EXPECT_TRUE(DataMgr::FirstReceived());
             EXPECT_FALSE(GiftMgr::Instance->obj_firstGift->ActiveSelf());
         }},
        {"FirstReward", P::FIRSTGIFT, 40010, nullptr, 1, one, one},
        {"BoxReward",
         P::BOX,
         0,
         nullptr,
         0,
         {2, 2, 2, 2},
         Props{2, 2, 2, 2},
         boxAt(7, 0, BoxType::LevelBox),
         [](Commands&) { EXPECT_EQ(BoxMgr::LevelCount(), 2); }},
        {"BoxDouble",
         P::BOX,
         40014,
         nullptr,
         0,
         {4, 4, 4, 4},
         Props{4, 4, 4, 4},
         boxAt(5, 0, BoxType::LevelBox)},
        {"BoxDouble",
         P::BOX,
         40015,
         nullptr,
         0,
         {2, 2, 2, 2},
         Props{2, 2, 2, 2},
         boxAt(0, 17, BoxType::StarBox),
         [](Commands&) { EXPECT_EQ(BoxMgr::StarCount(), 2); }},
        {"ArcadeSelectReward",
         P::ARCADESELECTED,
         40006,
         nullptr,
         1,
         {},
         {},
         [](CanvasMgr&) {
             GameMgr::Instance->timer = 100;
             // Set to true so that the check can see the command clear it.
             ArcadeMgr::Ended = true;
         },
         [](Commands& t) {
             EXPECT_EQ(t.Game().state, GAME_STATE::GAME);
             // The timer goes from the 100 of the setup to about 120. The game is running again by
             // now, and the tolerance covers the play time within the loop's 0.7 seconds.
             EXPECT_NEAR(t.Game().timer, 120, 1.5f);
             EXPECT_FALSE(ArcadeMgr::Ended);
         }},
        // The arcade prop takes five tiles of a full grid and releases nothing.
        {"ArcadeProp",
         P::NONE,
         40018,
         nullptr,
         0,
         {},
         {},
         [](CanvasMgr&) { ArcadeMgr::Instance->Init(); },
         [](Commands& t) {
             EXPECT_EQ(t.Game().state, GAME_STATE::GAME);
             // A full grid of 80 less the five taken. Init runs in the setup of every pass, so the
             // tiles taken do not add up from one pass to the next.
             EXPECT_EQ(ArcadeMgr::Instance->tileObjs.size(), 75u);
             EXPECT_TRUE(ArcadeMgr::Instance->goldObjs.empty());
         }},
        {"ArcadePropReward",
         P::ARCADEPROP,
         40018,
         nullptr,
         0,
         {},
         {},
         [](CanvasMgr&) { ArcadeMgr::Instance->Init(); },
         [](Commands& t) {
             EXPECT_EQ(t.Game().state, GAME_STATE::GAME);
             EXPECT_EQ(ArcadeMgr::Instance->tileObjs.size(), 75u);
         }},
        {"ArcadeDouble",
         P::NONE,
         -1,
         nullptr,
         1,
         {1, 0, 0, 0},
         {},
         [](CanvasMgr& c) {
             // The index counts from 0 while props count from 1, so reward 0 pays one of prop 1,
             // as the row expects.
             c.arcade_Info.reward = 0;
             c.arcade_Info.obj_Double->SetActive(true);
         },
         [](Commands& t) {
             EXPECT_EQ(t.Canvas().arcade_Info.text_RewardDesc->GetText(), "获得奖励：        x2");
             EXPECT_FALSE(t.Canvas().arcade_Info.obj_Double->ActiveSelf());
         }},
        // The wheel stands where it starts (sector 2: prop 2) until it swings.
        {"MultiplierReward",
         P::NONE,
         40007,
         nullptr,
         1,
         {0, 1, 0, 0},
         Props{0, 1, 0, 0},
         [](CanvasMgr& c) { c.result_Info.obj_RewardBtn->SetActive(true); },
         [](Commands& t) { EXPECT_FALSE(t.Canvas().result_Info.obj_RewardBtn->ActiveSelf()); }},
    };
}

// Every reward command, three ways: in test mode the video is granted at once; with the simulated
// host a skipped video changes nothing but its first report, a watched one grants it all.
TEST_F(Commands, RewardCommandsGrantOnlyAfterTheirVideo) {
    ASSERT_TRUE(ReachMenu());
    hooks.Install();
    // A video of 0.2 seconds fits the 0.7 seconds run after each click and leaves 0.5 for the
    // popup to close.
    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    enum class Way { TestMode, Skipped, Watched };
    for (const Way way : {Way::TestMode, Way::Skipped, Way::Watched}) {
        // The simulated host is there in all three ways; this flag alone decides whether a press
        // grants at once or plays a video.
        Constant::instance->isTest = way == Way::TestMode;
        for (const RewardRow& row : RewardRows()) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.video) +
                         (way == Way::TestMode  ? " test mode"
                          : way == Way::Skipped ? " skipped"
                                                : " watched"));
            // A row without a video has nothing to skip. Rows with -1 do have one and go on.
            if (way == Way::Skipped && row.video == 0) continue;
            // Some rows, such as the arcade ones, leave the game in play, so each row is started
            // from the menu state again.
            Game().state = GAME_STATE::MENU;
            if (row.setup) row.setup(Canvas());
            if (row.open != GAME_POPUP::NONE) PopupMgr::Show(row.open, false);
            RunSeconds(0.4);
            // Cleared after the popup has opened and right before the click, so that only reports
            // caused by the press are compared.
            hooks.Clear();
            const int rewarded = DataMgr::Rewarded_Count();
            Props before;
            // PropCount takes prop numbers from 1 to 4 and the array is indexed from 0, so prop 3
            // is kept at index 2.
            for (int i = 0; i < 4; ++i) before[static_cast<size_t>(i)] = DataMgr::PropCount(i + 1);

            Click(row.name);
            if (way == Way::Skipped) {
                ASSERT_NE(world->Find(SimVideoItem::kObjectName), nullptr);
                // Skipped before any time is run, so the short video cannot have finished first.
                world->Find(SimVideoItem::kObjectName)->GetComponent<SimVideoItem>()->Skip();
            }
            RunSeconds(0.7);  // the video, then the popup's close

            std::vector<std::string> reports;
            if (row.click) reports.push_back(row.click);
            // The loading report is expected whether or not the video is watched. DailyDouble
            // skipped gives only the one for 40017; watched, it gives that one followed by the
            // success report, and the order is compared too.
            if (row.video > 0) reports.push_back("Video " + std::to_string(row.video) + " 加载");
            RewardMgr& dialogs = *RewardMgr::Instance;
            if (way == Way::Skipped) {
                EXPECT_EQ(hooks.reports, reports);
                EXPECT_EQ(dialogs.Showing(), RewardMgr::Kind::None);
                EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(DataMgr::PropCount(i + 1), before[static_cast<size_t>(i)]);
                if (row.open != GAME_POPUP::NONE) {
                    EXPECT_TRUE(PopupMgr::IsOpen(row.open));  // the offer stays
                }
            } else {
                if (row.video > 0) reports.push_back("Video " + std::to_string(row.video) + " 成功");
                EXPECT_EQ(hooks.reports, reports);
                if (row.dialog) {
                    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Other));
                    EXPECT_EQ(dialogs.reward_Param.items, *row.dialog);
                }
                // The expected gain comes from the row, not from whether there was a video:
                // BoxDouble plays one and adds nothing to this count.
                EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded + row.rewarded);
                const Props gained = row.drawn ? dialogs.reward_Param.items : row.props;
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(DataMgr::PropCount(i + 1),
                              before[static_cast<size_t>(i)] + gained[static_cast<size_t>(i)])
                        << "prop " << i + 1;
                if (row.open != GAME_POPUP::NONE) {
                    EXPECT_FALSE(PopupMgr::IsOpen(row.open));
                }
                // Has to come before the clean-up below, as some checks read the dialog that it
                // hides.
                if (row.check) row.check(*this);
            }
            // A skipped row leaves its offer open and a granted one may leave its dialog showing.
            // Both are closed here, with time to finish, before the next row starts.
            PopupMgr::Hide(GAME_POPUP::NONE);
            dialogs.HideOtherReward();
            RunSeconds(0.4);
        }
    }
    // The level list enters with an animation only for a player in fourth or eighth place.
    eng::Animation& list = *Canvas().menu_Info.ani_LevelRank;
    for (const int place : {4, 8, 5}) {
        RankMgr::Instance->levelRankIndex = place;
        // Stopped first, so a clip found playing below was started by this click and not by the
        // previous place.
        list.Stop();
        Click("Ranking");
        // Places 4 and 8 must play the clip named after them, such as LevelRanking_No4. Place 5
        // stands for the others and must play none.
        EXPECT_EQ(list.IsPlaying("LevelRanking_No" + std::to_string(place)), place != 5) << place;
        EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::LEVELRANK));
        Click("RankingClose");
        RunSeconds(0.4);
    }
}

// Starting play through the table: vitality decides (a level and its retry each charge a point), and
// the rewarded challenge is paid by its video, without vitality.
TEST_F(Commands, StartingALevelAsksForVitalityAndTheRewardedChallengeForAVideo) {
    ASSERT_TRUE(ReachMenu());
    hooks.Install();
    VitalityMgr::SetVitality(0);
    Click("LevelMode");
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
    PopupMgr::Hide(GAME_POPUP::VITALITY);
    RunSeconds(0.4);
    // "Next" meets the same vitality gate as "LevelMode", and has to meet it before it raises the
    // level.
    Click("Next");
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_EQ(DataMgr::Level(), 1);  // "Next" without vitality leaves the level as it was
    PopupMgr::Hide(GAME_POPUP::VITALITY);
    RunSeconds(0.4);

    VitalityMgr::SetVitality(5);
    Click("LevelMode");
    EXPECT_EQ(VitalityMgr::Vitality(), 4);
    ASSERT_TRUE(WaitForPlay());
    Game().Game_Result(false, false);
    Click("Retry");
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::READY; }, 1));
    // From 5, starting the level leaves 4 and retrying it leaves 3. The charge is read only once
    // the retry has reached READY.
    EXPECT_EQ(VitalityMgr::Vitality(), 3);
    ASSERT_TRUE(WaitForPlay());
    Click("Setting");
    Click("Home");
    ASSERT_TRUE(
        RunUntil([this] { return Game().state == GAME_STATE::MENU && !Game().transition->Running(); }, 3));
    // Going home can bring up an offer, as the first gift does after level 2, so open popups are
    // closed before the challenge is tried.
    PopupMgr::Hide(GAME_POPUP::NONE);

    ScopedHost host(SimHost::Answers{.videoSeconds = 0.2f});
    Constant::instance->isTest = false;
    hooks.Clear();
    Click("ChallengeReward");
    world->Find(SimVideoItem::kObjectName)->GetComponent<SimVideoItem>()->Skip();
    // More than the 0.2 seconds the video lasts, so a grant in spite of the skip would have shown
    // by now.
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    EXPECT_EQ(DataMgr::Rewarded_Count(), 0);
    Click("ChallengeReward");
    RunSeconds(0.4);
    // Two videos have been started since the reports were cleared, and neither may leave one, as
    // with the -1 rows above.
    EXPECT_TRUE(hooks.reports.empty());
    EXPECT_EQ(DataMgr::Rewarded_Count(), 1);
    EXPECT_EQ(Game().mode, GAME_MODE::CHALLENGE);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
}

}  // namespace
