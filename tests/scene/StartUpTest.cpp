#include <gtest/gtest.h>

#include "game/platform/Constant.h"
#include "game/platform/RewardNode.h"
#include "game/scene/GameScene.h"
#include "scene/GameSceneFixture.h"
#include "support/ScopedHost.h"

namespace {

// From the first scene, as the app starts the game.
class StartUp : public GameSceneFixture {
protected:
    StartUp() : GameSceneFixture(false) {}
    void Launch() { ASSERT_TRUE(world->LoadSceneNow(GameScene::kStartScene)); }
    bool InGame() const { return world->ActiveScene() == GameScene::kGameScene && GameMgr::Instance; }
};

TEST_F(StartUp, FirstLaunchGoesFromTheHealthSceneToTheTutorialDeal) {
    Launch();
    EXPECT_EQ(world->ActiveScene(), "health");
    EXPECT_EQ(GameMgr::Instance, nullptr);
    Step();  // test mode: the channel skips the health screen
    Step();
    ASSERT_TRUE(InGame());
    EXPECT_EQ(store.Store().GetString("lang"), "zh");
    EXPECT_EQ(Game().state, GAME_STATE::LOADING);
    EXPECT_NE(world->Find(RewardNode::kObjectName), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Game().state != GAME_STATE::LOADING; }, 2.2));
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(RunUntil([this] { return Tiles().tiles_Guide.size() == 9; }, 1));
}

TEST_F(StartUp, AReturningPlayerOnAPhoneSeesTheHealthScreenThenTheMenu) {
    ScopedHost host;             // the phone's channel shows the health screen
    GameScene::Options shipped;  // a shipped build's bridge
    shipped.isTest = false;
    GameScene::Register(*world, Assets(), shipped);
    DataMgr::SetGameGuide_1(false);
    Launch();
    Step();
    ASSERT_NE(world->Find("HealthCanvas"), nullptr);
    EXPECT_TRUE(world->Find("HealthCanvas")->GetTransform().Find("Health")->Owner().ActiveSelf());
    RunSeconds(2.9);
    EXPECT_EQ(world->ActiveScene(), "health");
    ASSERT_TRUE(RunUntil([this] { return InGame(); }, 0.3));
    EXPECT_FALSE(Constant::instance->isTest);  // the game scene talks to the host as well
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::MENU; }, 2.2));
    ASSERT_TRUE(
        RunUntil([] { return CanvasMgr::Instance->ActiveView() == static_cast<int>(GAME_VIEW::MENU); }, 1));
    EXPECT_EQ(host->states.back(), 1);  // the menu told the host
}

}  // namespace
