/*
 * Checks single tiles: the physics and look of each state, the faces for a type, and the ways a
 * tile enters, leaves and returns to the table. Tiles come from the pool, then get one of three
 * setups: Init for a poured tile, Init_Matching for a layout tile, Init_Prop for the gift.
 * GameMgr::Matching is static and changes what a state means, so tests that turn it on also turn
 * it off. Motion is checked by running the game for a set time, which ties the numbers here to the
 * game's durations.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Highlight.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/meta/RewardMgr.h"
#include "game/platform/PoolMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using T = TILE_TYPE;

class Tile : public GameSceneFixture {
protected:
    void SetUp() override { ASSERT_TRUE(PlayOnEmptyTable()); }
    // Leaves the tile without a type or setup and outside the level's lists, so the caller picks
    // the Init variant and registers the tile where the test needs it.
    TileItem& Make(T type, const eng::Vec3& at = {0, 0.4f, 0}) {
        eng::SceneObject& o =
            PoolMgr::Instance().Get(*Tiles().Get_TileTemplate(type), at, eng::Quat(1, 0, 0, 0));
        return *o.GetComponent<TileItem>();
    }
    TileItem& Poured(T type) {
        TileItem& t = Make(type);
        t.Init(type, eng::Vec3(0));
        return t;
    }
};

// One expected result of ChangeState. The rows below fill it by position, so the order of the
// fields matters.
struct StateRow {
    TILE_STATE state;
    bool matching;
    int material;  // -1: unchanged
    bool kinematic, gravity, collider, outline;
    int trigger;  // -1: untouched
};

// Takes the tile helpers from Tile and the rows from WithParamInterface, so each row runs as its
// own test with a fresh fixture.
class StateTable : public Tile, public ::testing::WithParamInterface<StateRow> {};

TEST_P(StateTable, EachStateSetsItsPhysicsAndLook) {
    const StateRow& r = GetParam();
    // Set before the tile is created, so Init and ChangeState both run in the mode of the row.
    GameMgr::Matching = r.matching;
    TileItem& t = Poured(T::BAM_5);
    // A row expecting material 1 starts from 0, and one expecting 0 starts from 1. Rows with -1
    // start from 1 and skip the check.
    t.ChangeMaterial(r.material == 1 ? 0 : 1);  // start from the other look so a change shows
    // Starts active, so a row with trigger 0 proves that the state switched it off.
    t.triggerObj->SetActive(true);
    t.ChangeState(r.state);
    if (r.material >= 0) {
        EXPECT_EQ(t.rendererCom.front()->GetMaterial(), t.materials[static_cast<size_t>(r.material)]);
    }
    EXPECT_EQ(t.rigidbodyCom->IsKinematic(), r.kinematic);
    EXPECT_EQ(t.rigidbodyCom->UseGravity(), r.gravity);
    EXPECT_EQ(t.colliderCom->Enabled(), r.collider);
    ASSERT_NE(t.highlightCom, nullptr);
    EXPECT_EQ(t.highlightCom->Enabled(), r.outline);
    if (r.trigger >= 0) {
        EXPECT_EQ(t.triggerObj->ActiveSelf(), r.trigger == 1);
    }
    GameMgr::Matching = false;
}

// The mode changes some states. NORMAL falls under gravity on the table but is kinematic in a
// layout, and MOVEMENT loses its collider on the table but keeps it in a layout.
INSTANTIATE_TEST_SUITE_P(
    Tile, StateTable,
    ::testing::Values(StateRow{TILE_STATE::NORMAL, false, 1, false, true, true, false, -1},
                      StateRow{TILE_STATE::NORMAL, true, 1, true, false, true, false, 1},
                      StateRow{TILE_STATE::HIGHLIGHT, false, -1, true, false, true, true, -1},
                      StateRow{TILE_STATE::MOVEMENT, false, -1, true, false, false, false, -1},
                      StateRow{TILE_STATE::MOVEMENT, true, -1, true, false, true, false, 0},
                      StateRow{TILE_STATE::SUSPEND, true, -1, true, false, false, false, 0},
                      StateRow{TILE_STATE::DISABLE, false, 0, true, false, false, false, -1},
                      StateRow{TILE_STATE::DISABLE, true, 0, true, false, true, false, 1}));

// Faces are indexed from zero: the sequence 4-5 uses bams 3 and 4. A white double shows the same
// mesh twice, a single has one face, and the gift type has none.
TEST_F(Tile, FacesFollowTheType) {
    TileItem& seq = Poured(T::BAM_S45);
    ASSERT_EQ(seq.meshs.size(), 2u);
    EXPECT_EQ(seq.meshs[0]->GetMesh(), Tiles().mesh_Bams[3]);
    EXPECT_EQ(seq.meshs[1]->GetMesh(), Tiles().mesh_Bams[4]);
    TileItem& white = Poured(T::DRAGON_WHITE_D);
    EXPECT_EQ(white.meshs[0]->GetMesh(), Tiles().mesh_Dragons[3]);
    EXPECT_EQ(white.meshs[1]->GetMesh(), Tiles().mesh_Dragons[3]);
    EXPECT_EQ(white.length, TILE_LENGTH::DOUBLE);
    TileItem& west = Poured(T::WIND_WEST);
    EXPECT_EQ(west.meshs.size(), 1u);
    EXPECT_EQ(west.meshs[0]->GetMesh(), Tiles().mesh_Winds[3]);
    EXPECT_EQ(Tiles().Get_TileMesh(T::DRAGON_PROP).size(), 0u);
}

// Only the collider starts at zero scale; the face is full size from the first frame. The last
// check comes at 1.05 s, just past the end of the growth.
TEST_F(Tile, PouredColliderGrowsFromZeroInOneSecond) {
    TileItem& t = Poured(T::DOT_2);
    EXPECT_EQ(t.colliderCom->GetTransform().LocalScale(), eng::Vec3(0));
    EXPECT_EQ(t.meshs[0]->GetTransform().LocalScale(), eng::Vec3(1));
    RunSeconds(0.5);
    EXPECT_GT(t.colliderCom->GetTransform().LocalScale().x, 0.1f);
    RunSeconds(0.55);
    EXPECT_FLOAT_EQ(t.colliderCom->GetTransform().LocalScale().x, 1);
}

TEST_F(Tile, RecyclingDropsTheOutlineAndReturnsToThePool) {
    TileItem& t = Poured(T::DOT_2);
    t.Recycling();
    // The tile drops its pointer at once, but the component is looked for only after a frame has
    // run, when the removal has taken effect.
    EXPECT_EQ(t.highlightCom, nullptr);
    EXPECT_EQ(t.state, TILE_STATE::DISABLE);
    EXPECT_FALSE(t.GameObject().ActiveSelf());
    Step();
    EXPECT_EQ(t.GameObject().GetComponent<eng::Highlight>(), nullptr);
    // The pool hands the same object back for the same type, so Init must rebuild what Recycling
    // took away.
    TileItem& again = Poured(T::DOT_2);
    EXPECT_EQ(&again, &t);  // the same object, fresh outline
    EXPECT_NE(again.highlightCom, nullptr);
}

// A layout tile under another is dimmed and cannot be tapped; taking the top tile lights it again.
TEST_F(Tile, CoveredLayoutTileDimsUntilTheTopTileLeaves) {
    GameMgr::Matching = true;
    Game().state = GAME_STATE::GAME;
    DataMgr::SetLevel_Lv(1);
    // Both tiles start at height 20 and are brought down to their layout places. The upper one
    // ends 0.7 higher and is shifted by 0.5 and 0.7, so it covers the lower one in part.
    TileItem& below = Make(T::CRAK_1, {0, 20, 0});
    below.Init_Matching(T::CRAK_1, {0, 0.35f, 0});
    TileItem& above = Make(T::CRAK_2, {0.5f, 20, 0.7f});
    above.Init_Matching(T::CRAK_2, {0.5f, 1.05f, 0.7f});
    // Make registers nothing, so the level's lists are filled here with exactly these two tiles
    // and their types.
    Tiles().tiles_All = {&below, &above};
    Tiles().deal.temp_Tiles = {T::CRAK_1, T::CRAK_2};
    // Time to reach the layout places; the covering shows once the tiles are there.
    RunSeconds(0.6);
    EXPECT_EQ(below.state, TILE_STATE::DISABLE);
    EXPECT_EQ(below.rendererCom.front()->GetMaterial(), below.materials[0]);
    EXPECT_EQ(above.state, TILE_STATE::NORMAL);
    TapTile(below);  // the ray reaches only the tile on top there, or a dimmed one
    EXPECT_EQ(below.state, TILE_STATE::DISABLE);
    TapTile(above);
    EXPECT_EQ(above.state, TILE_STATE::MOVEMENT);
    // By now the top tile is far enough away for the lower one to drop it from blocked and light
    // up again.
    RunSeconds(0.3);
    EXPECT_EQ(below.state, TILE_STATE::NORMAL);
    EXPECT_TRUE(below.blocked.empty());
    GameMgr::Matching = false;
}

TEST_F(Tile, PushingFromTheBarRisesThenFallsBack) {
    TileItem& t = Poured(T::BAM_7);
    // SUSPEND is how a tile rests on the bar: kinematic, without gravity or collider.
    t.ChangeState(TILE_STATE::SUSPEND);
    t.GetTransform().SetPosition({2, 0.4f, -11});
    t.Pushing();
    RunSeconds(0.2);
    // The rise is 10 units, from 0.4 to 10.4, within the first 0.2 s.
    EXPECT_NEAR(t.GetTransform().Position().y, 10.4f, 0.05);
    RunSeconds(0.55);
    EXPECT_NEAR(t.GetTransform().Position().z, 0, 1e-3);
    // After 0.75 s the tile is above the heap at z 0 and NORMAL again, so gravity brings it down
    // during the next three seconds.
    EXPECT_EQ(t.state, TILE_STATE::NORMAL);
    RunSeconds(3);
    EXPECT_LT(t.GetTransform().Position().y, 1.0f);
}

// The offer opens as the gift tile arrives and again when it is tapped; each decline drops the tile
// back into the heap at full size.
TEST_F(Tile, GiftTileOffersItsPropShrinksWhenTappedAndDropsBackWhenDeclined) {
    // The gift has its own template and skips Make, which looks templates up by type.
    TileItem& gift = *PoolMgr::Instance()
                          .Get(*Tiles().tile_Prop, {0, 20, -1}, eng::Quat(1, 0, 0, 0))
                          .GetComponent<TileItem>();
    // The level keeps the gift in a field of its own, set before Init_Prop opens the offer.
    Tiles().tile_PropItem = &gift;
    gift.Init_Prop();
    EXPECT_TRUE(gift.CompareProp());
    EXPECT_EQ(gift.state, TILE_STATE::DISABLE);
    const auto material = gift.rendererCom.front()->GetMaterial();
    // Material 0 is the dimmed look other tiles take in DISABLE, the state the gift is in here.
    gift.ChangeMaterial(0);
    EXPECT_EQ(gift.rendererCom.front()->GetMaterial(), material);  // the gift never dims
    RewardMgr& dialogs = *RewardMgr::Instance;
    EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Prop));
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);
    // Both rounds decline the same way. The first offer comes from Init_Prop above and the second
    // from the tap at the end of round one, so round two leaves before tapping again.
    for (int offer = 0; offer < 2; ++offer) {
        SCOPED_TRACE(offer == 0 ? "on arrival" : "when tapped");
        RunSeconds(0.4);  // the buttons come once the light has grown
        ASSERT_TRUE(Press("PropCancel"));
        EXPECT_FALSE(dialogs.IsShowing(RewardMgr::Kind::Prop));
        EXPECT_EQ(Game().state, GAME_STATE::GAME);
        RunSeconds(0.3);
        // The tap shrinks the gift to zero, so in the second round this proves that declining
        // restores its scale.
        EXPECT_FLOAT_EQ(gift.GetTransform().LocalScale().x, gift.scaleBase.x);
        EXPECT_EQ(gift.state, TILE_STATE::NORMAL);
        RunSeconds(3);
        EXPECT_LT(gift.GetTransform().Position().y, 1.5f);
        if (offer == 1) break;
        gift.Suspending();
        EXPECT_TRUE(dialogs.IsShowing(RewardMgr::Kind::Prop));
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(gift.GetTransform().LocalScale().x, 0);
        EXPECT_EQ(gift.state, TILE_STATE::DISABLE);
    }
}

}  // namespace
