#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelMgr.h"
#include "game/meta/LevelItem.h"
#include "game/meta/LevelItems.h"
#include "game/meta/LevelStageItem.h"
#include "game/meta/VitalityMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

class LevelMap : public GameSceneFixture {
protected:
    // The menu as a player who has unlocked `unlocks` sees it.
    void OpenMenu(int unlocks) {
        DataMgr::SetLevel_Unlocks(unlocks);
        ASSERT_TRUE(ReachMenu());
    }
    LevelItems& Map() { return *Game().levelItems; }
    LevelItem& Item(int level) {
        const int stage = (level - 1) / 5;
        return *Map()
                    .stage_Items.at(static_cast<size_t>(stage))
                    ->levels[static_cast<size_t>((level - 1) % 5)];
    }
    float Fill(int stage) { return Map().stage_Items.at(static_cast<size_t>(stage))->fill->FillAmount(); }
    int StarsShown(int level) {
        int n = 0;
        for (const eng::SceneObject* s : Item(level).Obj_Stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelMap, TheFirstLevelAloneIsOpen) {
    OpenMenu(1);
    EXPECT_EQ(Map().stages, 1);
    EXPECT_EQ(Map().stage_Items.size(), 1u);
    EXPECT_EQ(Map().levelItems.size(), 5u);
    EXPECT_FLOAT_EQ(Map().scrollPos, 0);
    EXPECT_FLOAT_EQ(Fill(0), 0.125f);
    EXPECT_EQ(Item(1).state, LEVEL_STATE::HIGHLIGHT);
    EXPECT_TRUE(Item(1).obj_Highlight->ActiveSelf());
    EXPECT_TRUE(Item(1).button->Interactable());
    EXPECT_EQ(Item(1).text_Level->GetColor(), Item(1).number_Light);
    for (int level = 2; level <= 5; ++level) {
        EXPECT_EQ(Item(level).state, LEVEL_STATE::DISABLED) << level;
        EXPECT_FALSE(Item(level).button->Interactable()) << level;
        EXPECT_FALSE(Item(level).obj_Completed->ActiveSelf()) << level;
        EXPECT_EQ(Item(level).text_Level->GetText(), std::to_string(level));
    }
}

// A new group of five adds a stage above the last; the line is full through the stages passed and
// reaches the current level in its own.
TEST_F(LevelMap, AStageGrowsForEveryNewGroupOfFive) {
    OpenMenu(6);
    ASSERT_EQ(Map().stages, 2);
    EXPECT_FLOAT_EQ(Map().stage_Items[1]->GetTransform().LocalPosition().y, 3300);
    EXPECT_FLOAT_EQ(Map().content->SizeDelta().y, 4300);
    EXPECT_EQ(Map().levelItems.size(), 10u);
    EXPECT_FLOAT_EQ(Fill(0), 1);
    EXPECT_FLOAT_EQ(Fill(1), 0.125f);
    EXPECT_EQ(Item(6).state, LEVEL_STATE::HIGHLIGHT);
    EXPECT_EQ(Item(5).state, LEVEL_STATE::NORMAL);
    EXPECT_EQ(Item(7).text_Level->GetText(), "7");
    // Stages are only ever added.
    DataMgr::SetLevel_Unlocks(2);
    Map().Update_State();
    EXPECT_EQ(Map().stages, 2);
}

TEST_F(LevelMap, TheLineAndTheScrollFollowTheCurrentLevel) {
    const struct {
        int unlocks;
        int stages;
        float scroll;
        float fillLast;
    } cases[] = {{2, 1, 0.0f, 0.325f}, {3, 1, 0.5f, 0.5f},    {5, 1, 1.0f, 0.875f},
                 {8, 2, 0.8f, 0.5f},   {10, 2, 1.0f, 0.875f}, {11, 3, 12.0f / 16, 0.125f}};
    OpenMenu(1);
    for (const auto& c : cases) {
        DataMgr::SetLevel_Unlocks(c.unlocks);
        Map().Update_State();
        EXPECT_EQ(Map().stages, c.stages) << c.unlocks;
        EXPECT_NEAR(Map().scrollPos, c.scroll, 1e-6) << c.unlocks;
        EXPECT_NEAR(Map().com_Scroll->VerticalNormalizedPosition(), c.scroll, 1e-3) << c.unlocks;
        EXPECT_FLOAT_EQ(Fill(c.stages - 1), c.fillLast) << c.unlocks;
    }
}

// A cleared level shows its best record; one cleared before records were kept reads as three stars.
TEST_F(LevelMap, ClearedLevelsShowTheirRecordAndLockedOnesTheirBox) {
    LevelMgr::Instance->Set_LevelCompleted(2, 83, 1);
    OpenMenu(25);
    EXPECT_EQ(StarsShown(2), 1);
    EXPECT_EQ(Item(2).text_Time->GetText(), "01:23");
    EXPECT_EQ(Item(2).text_Rank->GetText(), std::to_string(LevelMgr::RankOf(83)));
    EXPECT_TRUE(Item(2).obj_Completed->ActiveSelf());
    EXPECT_FALSE(Item(2).obj_Highlight->ActiveSelf());
    EXPECT_EQ(StarsShown(3), 3);  // no record
    EXPECT_EQ(Item(3).text_Time->GetText(), "00:00");

    DataMgr::SetLevel_Unlocks(23);
    Map().Update_State();
    EXPECT_EQ(Item(25).state, LEVEL_STATE::DISABLED);
    EXPECT_TRUE(Item(25).obj_BoxReward->ActiveSelf());
    EXPECT_FALSE(Item(24).obj_BoxReward->ActiveSelf());
    EXPECT_FALSE(Item(22).obj_BoxReward->ActiveSelf());  // cleared: no box mark
    // The authored levels take the mark from the level table.
    for (int level = 1; level <= 19; ++level)
        EXPECT_EQ(LevelItem::HasBoxReward(level), LevelMgr::Instance->Row(level)->box_Reward) << level;
}

// A cleared or current level starts when pressed, charging a point; locked ones cannot be pressed,
// and without vitality the offer opens instead, whatever mode the menu was left in.
TEST_F(LevelMap, PressingALevelStartsItOrAsksForVitality) {
    OpenMenu(8);
    EXPECT_EQ(CommandButton::FindActive(*world, "Level_9"), nullptr);
    Game().mode = GAME_MODE::CHALLENGE;
    VitalityMgr::SetVitality(0);
    ASSERT_TRUE(Press("Level_7"));
    EXPECT_TRUE(PopupMgr::IsOpen(GAME_POPUP::VITALITY));
    EXPECT_EQ(Game().state, GAME_STATE::MENU);
    PopupMgr::Hide(GAME_POPUP::VITALITY);
    RunSeconds(0.4);

    VitalityMgr::SetVitality(5);
    ASSERT_TRUE(Press("Level_7"));
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(Game().mode, GAME_MODE::LEVEL);
    EXPECT_EQ(DataMgr::Level(), 7);
    EXPECT_EQ(VitalityMgr::Vitality(), 4);
}

class LevelMapShapes : public LevelMap, public testing::WithParamInterface<int> {};

// Scrolled to the current level: its button is inside the map's visible part on the shortest and the
// tallest phone shapes, however far the player has come (the map only grows on the way).
TEST_P(LevelMapShapes, TheCurrentLevelIsInSight) {
    const int height = GetParam();
    world->GetService<eng::Screen>().SetSize(1080, height);
    OpenMenu(1);
    for (const int unlocks : {1, 2, 3, 5, 6, 9, 10, 11, 25, 26, 48, 100}) {
        DataMgr::SetLevel_Unlocks(unlocks);
        Map().Update_State();
        Step(3);
        const eng::RectTransform* view = Map().com_Scroll->Viewport();
        eng::Vec3 c[4];
        view->GetWorldCorners(c);
        const eng::Canvas* canvas = view->Owner().GetComponentInParent<eng::Canvas>();
        const float lo = eng::RectUtility::WorldToScreenPoint(canvas->EventCamera(), c[0]).y;
        const float hi = eng::RectUtility::WorldToScreenPoint(canvas->EventCamera(), c[2]).y;
        Item(unlocks).img_Button->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        const float bottom = eng::RectUtility::WorldToScreenPoint(canvas->EventCamera(), c[0]).y;
        const float top = eng::RectUtility::WorldToScreenPoint(canvas->EventCamera(), c[2]).y;
        EXPECT_GE(bottom, lo) << "level " << unlocks << " on 1080x" << height;
        EXPECT_LE(top, hi) << "level " << unlocks << " on 1080x" << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelMapShapes, testing::Values(1920, 2160, 2340, 2520));

}  // namespace
