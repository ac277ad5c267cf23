/*
 * Puts tiles on a running level's table, sends them to the slot bar and checks what the bar holds
 * afterwards. Sending a tile takes its units at once, while melds form after the landing and give
 * their units back, so most checks depend on how many frames have run. The bar takes six units
 * plus slot_Extra, and a double or sequence tile uses two of them. The later tests cover the hand
 * and buttons that offer extra units, and emptying the bar while a tile may still be flying.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Highlight.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/flow/MessageMgr.h"
#include "game/platform/PoolMgr.h"
#include "game/puzzle/UITileBar.h"
#include "scene/GameSceneFixture.h"

namespace {

using T = TILE_TYPE;

// Tiles placed by hand on an empty table during play, sent to the bar the way a tap sends them.
class SlotBar : public GameSceneFixture {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // level in play.
    void SetUp() override { ASSERT_TRUE(PlayOnEmptyTable()); }

    // Takes the tile from the pool and enters it in both tiles_All and deal.temp_Tiles, as the
    // level's own lists must know a tile that was not dealt. The height of 0.4 keeps it just above
    // the table.
    TileItem& Put(T type, float x = 0, float z = 0) {
        eng::SceneObject& o =
            PoolMgr::Instance().Get(*Tiles().Get_TileTemplate(type), {x, 0.4f, z}, eng::Quat(1, 0, 0, 0));
        TileItem& t = *o.GetComponent<TileItem>();
        t.Init(type, eng::Vec3(0));
        Tiles().tiles_All.push_back(&t);
        Tiles().deal.temp_Tiles.push_back(type);
        return t;
    }
    // Sends and lets it land.
    void Send(TileItem& t, double wait = 0.3) {
        // The units are taken inside this call. The default wait of 0.3 s outlasts the flight of
        // about 0.2 s, so the tile has landed when Send returns.
        t.Suspending();
        RunSeconds(wait);
    }
    // Keeps the order in which the bar holds its tiles, so comparisons check order as well as
    // content.
    std::vector<T> BarTypes() {
        std::vector<T> out;
        for (TileItem* t : Bar().tiles) out.push_back(t->type);
        return out;
    }
};

// One extra unit makes the limit 7: six singles leave the game running, and the seventh fills the
// bar and moves the state to SELECTED.
TEST_F(SlotBar, SixUnmatchedSinglesFillTheBarAndAnUnlockedSlotTakesASeventh) {
    const T six[] = {T::BAM_1, T::CRAK_5, T::DOT_9, T::WIND_EAST, T::FLOWER_2, T::SEASON_3};
    Bar().slot_Extra = 1;
    for (T t : six) Send(Put(t));
    EXPECT_EQ(Game().state, GAME_STATE::GAME);
    Send(Put(T::DRAGON_RED));
    EXPECT_EQ(Bar().slots, 7);
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
}

// Five singles leave one of six units free. The double would need 5 + 2 = 7 and is refused, while
// a single still fits as the sixth.
TEST_F(SlotBar, DoubleTileNeedsTwoFreeUnits) {
    for (T t : {T::BAM_1, T::CRAK_5, T::DOT_9, T::WIND_EAST, T::FLOWER_2}) Send(Put(t));
    TileItem& d = Put(T::DOT_D3);
    // Lit first, as a pressed tile would be, so the return to NORMAL shows that the refusal also
    // clears the highlight.
    d.Highlighting(true);
    Send(d);
    EXPECT_EQ(d.state, TILE_STATE::NORMAL);  // refused, highlight removed, and the player told
    EXPECT_TRUE(MessageMgr::Instance->content->Owner().ActiveSelf());
    EXPECT_EQ(MessageMgr::Instance->text_Message->GetText(), "该麻将无法放入槽位");
    EXPECT_EQ(Bar().slots, 5);
    EXPECT_TRUE(Bar().suspends.empty());
    Send(Put(T::SEASON_3));
    EXPECT_EQ(Bar().slots, 6);
}

TEST_F(SlotBar, PlacesAreReservedAtTapTime) {
    TileItem& a = Put(T::BAM_D2, -3);
    // Never sent, so it stays on the table for the whole test.
    TileItem& b = Put(T::DOT_1, 3);
    Send(a);
    TileItem& partner = Put(T::BAM_2, 0, 3);  // melds with the first tile as PENG
    TileItem& late = Put(T::WIND_WEST, 4, 3);
    partner.Suspending();
    late.Suspending();  // tapped before the meld leaves: reserved after the partner's unit
    // Units 0 and 1 belong to the double and unit 2 to its partner, which leaves index 3 for the
    // late tile. The position is copied before anything moves.
    const eng::Vec3 expected = Bar().tile_Slots[3]->Position();
    RunSeconds(0.1);
    // Both tiles are still in the air, yet 2 + 1 + 1 units are already counted.
    EXPECT_EQ(Bar().slots, 4);
    RunSeconds(0.15);  // both have landed; the meld is leaving
    EXPECT_EQ(BarTypes(), (std::vector<T>{T::WIND_WEST}));
    // The meld has left the list, but the late tile still lands on the place it was given when
    // tapped. It slides to index 0 afterwards.
    EXPECT_NEAR(late.GetTransform().Position().x, expected.x, 1e-3);
    RunSeconds(0.5);  // re-packed from the left after the landing
    EXPECT_NEAR(late.GetTransform().Position().x, Bar().tile_Slots[0]->Position().x, 1e-3);
    EXPECT_EQ(Bar().slots, 1);
    (void)b;
}

TEST_F(SlotBar, KeziSpreadsLeftCentreRight) {
    Send(Put(T::CRAK_7, -3));
    Send(Put(T::CRAK_7, 0));
    TileItem& third = Put(T::CRAK_7, 3);
    // A copy of the list, because the meld takes these tiles off the bar before their positions
    // are checked.
    std::vector<TileItem*> resting = Bar().tiles;
    ASSERT_EQ(resting.size(), 2u);
    Send(third, 0.2);  // lands on the last of these frames
    // The check falls on the moment between spreading and leaving, so changing either duration in
    // the game moves the tiles away from these points.
    RunSeconds(0.2);   // exactly at the spread points
    EXPECT_NEAR(glm::distance(resting[0]->GetTransform().Position(), Bar().match_Left_Single), 0, 1e-3);
    EXPECT_NEAR(glm::distance(resting[1]->GetTransform().Position(), Bar().center_Pos), 0, 1e-3);
    EXPECT_NEAR(glm::distance(third.GetTransform().Position(), Bar().match_Right_Single), 0, 1e-3);
    RunSeconds(0.5);
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_FALSE(third.GameObject().ActiveSelf());  // back in the pool
}

// BAM_4 could meld with either resting tile. The sequence 2-3-4 wins, so of 2 + 2 + 1 units three
// leave and the double keeps its two.
TEST_F(SlotBar, MeldOrderChiBeforePengAndTheOtherPartnerStays) {
    Send(Put(T::BAM_D4, -3));   // PENG partner of BAM_4
    Send(Put(T::BAM_S23, -1));  // CHI partner of BAM_4
    Send(Put(T::BAM_4, 2), 0.3);
    RunSeconds(0.6);
    EXPECT_EQ(BarTypes(), (std::vector<T>{T::BAM_D4}));
    EXPECT_EQ(Bar().slots, 2);
}

TEST_F(SlotBar, TwoSequenceTilesOfOneTypeNeverMeldTheirChiPartnerTakesOne) {
    Send(Put(T::BAM_S12));
    Send(Put(T::BAM_S12));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(BarTypes(), (std::vector<T>{T::BAM_S12, T::BAM_S12}));  // no GANG, no PENG for a sequence
    Send(Put(T::BAM_3));
    EXPECT_EQ(BarTypes(), std::vector<T>{T::BAM_S12});
    // Of 2 + 2 + 1 units the meld 1-2-3 removes three, so one sequence tile with two units
    // remains.
    EXPECT_EQ(Bar().slots, 2);
}

// A pair of singles rests on the bar, while a pair of doubles already counts as four tiles and
// melds. The two winds and two doubles need 2 + 4 units, exactly the six available, and the winds
// must survive the meld.
TEST_F(SlotBar, TwoIdenticalSinglesWaitForTheThird) {
    Send(Put(T::WIND_NORTH));
    Send(Put(T::WIND_NORTH, 2));
    EXPECT_EQ(Bar().tiles.size(), 2u);
    Send(Put(T::DRAGON_GREEN_D, -2));
    Send(Put(T::DRAGON_GREEN_D, 3));  // a GANG as soon as the second lands
    RunSeconds(0.6);
    EXPECT_EQ(BarTypes(), (std::vector<T>{T::WIND_NORTH, T::WIND_NORTH}));
}

// The hand appears when exactly one unit is free and a unit can still be unlocked: 5 of 6 points
// at the first button, 6 of 7 at the second. With both extras open, or with two units free, it
// stays hidden.
TEST_F(SlotBar, HandPointsAtTheNextUnlockButton) {
    eng::SceneObject& overlay = world->CreateObject("overlay");
    auto* ui = overlay.AddComponent<UITileBar>();
    ui->obj_Slot7Reward = &world->CreateObject("slot7", &overlay.GetTransform());
    ui->obj_Slot8Reward = &world->CreateObject("slot8", &overlay.GetTransform());
    // Distinct x values let the hand's position tell which button it chose.
    ui->obj_Slot7Reward->GetTransform().SetPosition({7, 0, 0});
    ui->obj_Slot8Reward->GetTransform().SetPosition({8, 0, 0});
    ui->obj_SlotHand = &world->CreateObject("hand", &overlay.GetTransform());
    Bar().slot_TileBar = ui;
    struct Case {
        int extra, slots;
        bool shown;
        float x;
    };
    for (const Case c : {Case{0, 5, true, 7}, Case{1, 6, true, 8}, Case{2, 7, false, 0}, Case{0, 4, false, 0},
                         Case{1, 5, false, 0}}) {
        Bar().slot_Extra = c.extra;
        Bar().slots = c.slots;
        // Hidden before each case, so a hand left over from the previous one cannot pass for a new
        // one.
        ui->HideSlotHand();
        Bar().CheckSlotHand();
        EXPECT_EQ(ui->obj_SlotHand->ActiveSelf(), c.shown) << c.extra << "/" << c.slots;
        if (c.shown) {
            EXPECT_FLOAT_EQ(ui->obj_SlotHand->GetTransform().Position().x, c.x);
        }
    }
    // The case 1/6 again, this time for the hand's rotation: at the second button it is turned 180
    // degrees about y.
    Bar().slot_Extra = 1;
    Bar().slots = 6;
    Bar().CheckSlotHand();
    EXPECT_NEAR(std::abs(ui->obj_SlotHand->GetTransform().LocalEulerAngles().y - 180), 0, 1e-3);  // mirrored
    // The count was written in by hand and no tile holds those units, so it goes back to zero.
    Bar().slots = 0;
}

// SlotReward is called directly, without playing a video. Each call opens one unit, hides its
// button and counts as one rewarded video; Set_SlotReward takes the units back and shows the
// button again.
TEST_F(SlotBar, UnlockVideoOpensTheSeventhThenTheEighth) {
    eng::SceneObject& overlay = world->CreateObject("overlay");
    auto* ui = overlay.AddComponent<UITileBar>();
    ui->obj_Slot7Reward = &world->CreateObject("slot7", &overlay.GetTransform());
    ui->obj_Slot8Reward = &world->CreateObject("slot8", &overlay.GetTransform());
    Bar().slot_TileBar = ui;
    Bar().Set_SlotReward();
    ui->SlotReward();
    EXPECT_EQ(Bar().slot_Extra, 1);
    EXPECT_FALSE(ui->obj_Slot7Reward->ActiveSelf());
    ui->SlotReward();
    EXPECT_EQ(Bar().slot_Extra, 2);
    EXPECT_FALSE(ui->obj_Slot8Reward->ActiveSelf());
    EXPECT_EQ(DataMgr::Rewarded_Count(), 2);
    Bar().Set_SlotReward();
    EXPECT_EQ(Bar().slot_Extra, 0);
    EXPECT_TRUE(ui->obj_Slot7Reward->ActiveSelf());
}

TEST_F(SlotBar, ClearingReleasesUnitsOfTilesStillFlying) {
    TileItem& t = Put(T::BAM_9);
    t.Suspending();
    // One frame is too short for the landing, so the unit is reserved by a tile still on its way
    // when both clears run.
    Step();
    Tiles().Clear_Tiles();
    Bar().Clear_Tiles();
    // Longer than the flight, so a landing that still fired after the clear would show up in the
    // counts.
    RunSeconds(0.5);
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_TRUE(Bar().tiles.empty());
}

TEST_F(SlotBar, RemoveSlotsPushesTilesBackIntoTheHeap) {
    TileItem& a = Put(T::BAM_9, -2);
    TileItem& b = Put(T::DOT_5, 2);
    Send(a);
    Send(b);
    Bar().Remove_Slots();
    // The units are free at once, before the tiles have travelled back to the heap.
    EXPECT_EQ(Bar().slots, 0);
    RunSeconds(1.0);
    EXPECT_EQ(a.state, TILE_STATE::NORMAL);
    EXPECT_NEAR(a.GetTransform().Position().z, 0, 0.5);
}

// Emptied while a tapped tile is still on its way: that tile goes back with the rest instead of hanging
// in the air with its units taken, and the level can still be finished.
TEST_F(SlotBar, RemoveSlotsSendsATileInFlightBackAndTheLevelCanStillBeWon) {
    TileItem& a = Put(T::CRAK_7, -3);
    TileItem& b = Put(T::CRAK_7, 0);
    TileItem& c = Put(T::CRAK_7, 3);
    // The colliders grow from zero after Init, and the tap on b needs something to hit.
    RunSeconds(0.5);
    Send(a);
    TapTile(b);
    // Stops as soon as b is moving, so Remove_Slots finds one tile resting and one in flight.
    ASSERT_TRUE(RunUntil([&] { return b.state == TILE_STATE::MOVEMENT; }, 0.1));
    Bar().Remove_Slots();
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_TRUE(Bar().suspends.empty());
    RunSeconds(1.5);
    EXPECT_EQ(a.state, TILE_STATE::NORMAL);
    EXPECT_EQ(b.state, TILE_STATE::NORMAL);
    EXPECT_EQ(Bar().slots, 0);
    // The same three tiles are sent again, which works only if a and b came back as ordinary
    // tiles. Their meld empties the table and ends the level.
    for (TileItem* t : {&a, &b, &c}) Send(*t);
    RunSeconds(0.7);
    EXPECT_TRUE(Tiles().tiles_All.empty());
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
}

}  // namespace
