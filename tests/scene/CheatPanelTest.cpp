/*
 * Checks the cheat panel itself rather than what its actions do: its list of buttons, the ways to
 * open and close it, its life across a scene change and its layout on different screens. The tests
 * share a small fixture that can feed the back key and can leave loading a scene to the test. The
 * layout test runs once for each screen shape and measures the buttons in world corners.
 */
#include <gtest/gtest.h>

#include "app/driver/Probe.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

// Takes one text for each child of the panel's content, in child order. A child without a text is
// skipped, so it shows up as a shorter list.
std::vector<std::string> Labels(const CheatMgr& cheats) {
    std::vector<std::string> out;
    for (eng::Transform* child : cheats.content->Children())
        if (const eng::Text* t = child->Owner().GetComponentInChildren<eng::Text>(true))
            out.push_back(t->GetText());
    return out;
}

class CheatPanel : public GameSceneFixture {
protected:
    // Passing false leaves the scene unloaded, so that a test can load the start-up scene itself.
    explicit CheatPanel(bool build = true) : GameSceneFixture(build) {}
    void Escape() {
        GetInput().FeedKey(eng::Key::Escape);
        Step(2);
    }
};

class StartUpPanel : public CheatPanel {
protected:
    StartUpPanel() : CheatPanel(false) {}
};

TEST_F(CheatPanel, HoldsTheThirtyActionsInOrderAndTheBackKeyOnlyTogglesIt) {
    StartLevel(3);
    ASSERT_TRUE(WaitForPlay());
    CheatMgr& cheats = *CheatMgr::Instance;
    EXPECT_FALSE(cheats.Showing());
    const std::vector<std::string> labels = {
        "槽位占满",       "时间耗尽",   "清空槽位",   "连击效果",     "使用道具1",    "使用道具2",
        "使用道具3",      "使用道具4",  "通用奖励",   "宝箱奖励",     "难度提升",     "闯关成功",
        "上一关",         "下一关",     "解锁下阶段", "解锁下一关",   "上锁上一关",   "星星数量+100",
        "星星数量+10000", "广告次数+1", "通关次数+1", "签到下一天",   "关卡宝箱+1",   "星星宝箱+5",
        "清除星星进度",   "体力值-1",   "体力值+1",   "娱乐模式胜利", "娱乐模式失败", "娱乐关卡重置"};
    // Compares the order as well as the words, while the panel is still closed.
    EXPECT_EQ(Labels(cheats), labels);

    Escape();
    EXPECT_TRUE(cheats.Showing());
    EXPECT_EQ(Game().state, GAME_STATE::GAME);  // the key did not pause the level
    EXPECT_TRUE(Probe::OpenPopups().empty());
    for (const std::string& label : labels) {
        std::string why;
        eng::Vec2 point;
        // Being listed is not enough: each button must also offer a point where a tap reaches it.
        // The reason for a failure comes back in why.
        EXPECT_TRUE(Probe::ButtonPoint(*world, label, point, why)) << why;
    }
    Escape();
    EXPECT_FALSE(cheats.Showing());
    EXPECT_EQ(Game().state, GAME_STATE::GAME);

    // The corner button and the panel's close button do the same.
    ASSERT_TRUE(Click("Cheat"));
    Step();
    EXPECT_TRUE(cheats.Showing());
    ASSERT_TRUE(Click("CheatClose"));
    Step();
    EXPECT_FALSE(cheats.Showing());
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    EXPECT_TRUE(Probe::OpenPopups().empty());
}

TEST_F(StartUpPanel, IsMadeWithTheStartUpSceneAndOutlivesItsChange) {
    world->LoadSceneNow(GameScene::kStartScene);
    Step();
    CheatMgr* first = CheatMgr::Instance;
    ASSERT_NE(first, nullptr);
    // Opened before the scene changes, so the open state can be followed across it.
    first->Cheat_Click();
    // The game manager does not exist until the game scene is loaded, which makes it the sign that
    // the change has happened.
    ASSERT_TRUE(RunUntil([] { return GameMgr::Instance != nullptr; }, 10));
    Step();
    // The same pointer means that the game scene did not put a second panel in the place of the
    // first.
    EXPECT_EQ(CheatMgr::Instance, first);
    EXPECT_TRUE(first->Showing());
    EXPECT_EQ(Labels(*first).size(), 30u);
}

struct Shape {
    int width, height;
    const char* name;
};

class CheatPanelShapes : public CheatPanel, public ::testing::WithParamInterface<Shape> {};

// On a phone, a tall phone and a landscape window every button of the panel lies whole on the screen,
// clear of the others, and a tap at its centre reaches it.
TEST_P(CheatPanelShapes, EveryButtonIsWholeSeparateAndReachable) {
    // Set before the menu is reached and the panel opened, so the layout is measured at this size.
    world->GetService<eng::Screen>().SetSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(ReachMenu());
    CheatMgr& cheats = *CheatMgr::Instance;
    cheats.Cheat_Click();
    Step();
    std::vector<eng::Rect> taken;
    const std::vector<CommandButton*> buttons = cheats.cheats->GetComponentsInChildren<CommandButton>();
    ASSERT_EQ(buttons.size(), 31u);  // the actions and the close button
    for (const CommandButton* b : buttons) {
        SCOPED_TRACE(b->command);
        eng::Vec3 c[4];
        b->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other: (100, 200) and (300, 260) give a rectangle 200
        // wide and 60 high.
        const eng::Rect r{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, static_cast<float>(GetParam().width));
        EXPECT_LE(r.y + r.height, static_cast<float>(GetParam().height));
        // Each button is compared with those before it, which covers every pair once: 465 pairs
        // for 31 buttons.
        for (const eng::Rect& o : taken) EXPECT_FALSE(r.Overlaps(o));
        taken.push_back(r);
        std::string why;
        eng::Vec2 point;
        EXPECT_TRUE(Probe::ButtonPoint(*world, b->command, point, why)) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CheatPanelShapes,
                         ::testing::Values(Shape{1080, 1920, "Phone"}, Shape{1080, 2520, "TallPhone"},
                                           Shape{1920, 1080, "Landscape"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
