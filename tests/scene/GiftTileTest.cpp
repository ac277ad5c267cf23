#include <gtest/gtest.h>

#include "game/meta/RewardMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using Kind = RewardMgr::Kind;

class GiftTile : public GameSceneFixture {
protected:
    RewardMgr& Dialogs() { return *RewardMgr::Instance; }
    // A meld the player makes in the bar, which is when a gift tile may come.
    void Meld() {
        const std::vector<TileItem*> meld = MeldFinder(*this).Next();
        ASSERT_FALSE(meld.empty());
        Play(meld);
    }
};

// In real play: the gift tile comes with a meld and its offer opens at once; a watched video uses
// the first prop for free and takes the tile away; a later gift tile comes again; a declined one
// drops into the heap and offers itself again when tapped.
TEST_F(GiftTile, ItsOfferOpensOnArrivalGrantsByVideoAndComesBackWhenDeclined) {
    hooks.Install();
    StartLevel(7);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    GameMgr::PropTile = true;  // as after the first half minute of play
    Tiles().tile_PropProb = 10;
    Meld();
    TileItem* gift = Tiles().tile_PropItem;
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(Dialogs().IsShowing(Kind::Prop));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    EXPECT_EQ(gift->state, TILE_STATE::DISABLE);

    // Taken: two melds leave the heap for free, and the gift tile goes.
    const size_t tiles = Tiles().tiles_All.size();
    const int stock = DataMgr::Prop1_Count(), rewarded = DataMgr::Rewarded_Count();
    RunSeconds(0.4);
    ASSERT_TRUE(Press("PropReward"));
    EXPECT_EQ(DataMgr::Rewarded_Count(), rewarded + 1);
    EXPECT_EQ(DataMgr::Prop1_Count(), stock);
    EXPECT_EQ(Tiles().tile_PropItem, nullptr);
    EXPECT_EQ(Tiles().tile_PropProb, 8);
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    EXPECT_FALSE(Dialogs().IsShowing(Kind::Prop));
    EXPECT_GE(tiles - Tiles().tiles_All.size(), 4u);
    RunSeconds(1);
    Settled();

    // The next gift tile is free to come.
    Tiles().tile_PropProb = 10;
    Meld();
    gift = Tiles().tile_PropItem;
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(Dialogs().IsShowing(Kind::Prop));
    RunSeconds(0.4);
    ASSERT_TRUE(Press("PropCancel"));
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    RunSeconds(3);
    EXPECT_EQ(gift->state, TILE_STATE::NORMAL);
    EXPECT_LT(gift->GetTransform().Position().y, 3.0f);  // in the heap, not above it

    // While it waits in the heap no other comes; a tap on it opens its offer again.
    Meld();
    EXPECT_EQ(Tiles().tile_PropItem, gift);
    EXPECT_FALSE(Dialogs().IsShowing(Kind::Prop));
    Settled();
    TapTile(*gift);
    EXPECT_TRUE(Dialogs().IsShowing(Kind::Prop));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    RunSeconds(0.4);
    ASSERT_TRUE(Press("PropReward"));
    EXPECT_EQ(Tiles().tile_PropItem, nullptr);
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
}

}  // namespace
