#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/flow/LevelMgr.h"
#include "game/puzzle/MeldRules.h"
#include "scene/GameSceneFixture.h"

namespace {

class PuzzleFlow : public GameSceneFixture {
protected:
    std::string Describe() {
        std::string out;
        for (TileItem* t : Tiles().tiles_All) {
            const eng::Vec3 p = t->GetTransform().Position();
            out += TileTypeName(t->type) + "/" + TileStateName(t->state) + "@" + std::to_string(p.x) + "," +
                   std::to_string(p.y) + "," + std::to_string(p.z) + " ";
        }
        return out;
    }
    // Taps each tile, letting it land before the next one.
    void Play(const std::vector<TileItem*>& meld) {
        for (TileItem* t : meld) {
            TapTile(*t);
            RunSeconds(0.3);
        }
        RunSeconds(0.7);  // the meld flies to the centre and goes back to the pool
    }

    // Melds whatever can be reached until nothing is left or no meld is in reach.
    int PlayOut(int maxMelds = 200) {
        MeldFinder finder(*this);
        int melds = 0;
        while (!Tiles().tiles_All.empty() && melds < maxMelds && Game().state == GAME_STATE::GAME) {
            std::vector<TileItem*> next = finder.Next();
            if (next.empty()) {
                // A redeal brings buried tiles up, as a player would use the prop.
                Game().Game_Prop(2, true);
                if (!RunUntil([this] { return Game().state == GAME_STATE::GAME && !Tiles().Creating(); }, 20))
                    break;
                Settled();
                continue;
            }
            Play(next);
            ++melds;
        }
        return melds;
    }
};

TEST_F(PuzzleFlow, LevelOneDealsPoursAndWaitsForTaps) {
    Step();
    StartLevel(1);
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Tiles().tiles_All.size(), Tiles().deal.temp_Tiles.size());
    EXPECT_GE(Tiles().tiles_All.size(), 12u);
    EXPECT_TRUE(Settled());
    for (TileItem* t : Tiles().tiles_All) {
        const eng::Vec3 p = t->GetTransform().Position();
        EXPECT_LT(std::abs(p.x), 8.5f);
        EXPECT_GT(p.y, -0.1f);
        EXPECT_EQ(t->state, TILE_STATE::NORMAL);
    }
}

TEST_F(PuzzleFlow, ClearingTheHeapWinsAndRecords) {
    Step();
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    const int melds = PlayOut();
    ASSERT_TRUE(Tiles().tiles_All.empty())
        << melds << " melds, " << Tiles().tiles_All.size() << " left, state " << GameStateName(Game().state)
        << ", bar " << Bar().slots << " " << Describe();
    RunSeconds(0.5);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
    EXPECT_EQ(DataMgr::Level_Unlocks(), 2);
    EXPECT_EQ(DataMgr::Completed_Count(), 1);
    EXPECT_EQ(LevelMgr::Instance->Get_LevelCompleted(1).level, 1);
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_TRUE(Bar().tiles.empty());
}

TEST_F(PuzzleFlow, SixTilesWithoutAMeldFillTheBar) {
    Step();
    StartLevel(1);
    ASSERT_TRUE(WaitForPlay());
    Settled();
    std::vector<TileItem*> chosen;
    int units = 0;
    const auto meldsWithChosen = [&](const TileItem& t) {
        for (TileItem* c : chosen) {
            if (c->type == t.type) return true;
            for (MATCH_TYPE k : {MATCH_TYPE::CHI, MATCH_TYPE::PENG}) {
                const auto p = Tiles().GetMatchType(k, t.type);
                if (std::find(p.begin(), p.end(), c->type) != p.end()) return true;
            }
        }
        return false;
    };
    while (units < 6) {
        TileItem* t = Reachable([&](const TileItem& x) {
            return !meldsWithChosen(x) && units + static_cast<int>(x.length) <= 6;
        });
        if (!t) {
            Game().Game_Prop(2, true);
            ASSERT_TRUE(
                RunUntil([this] { return Game().state == GAME_STATE::GAME && !Tiles().Creating(); }, 20));
            Settled();
            continue;
        }
        chosen.push_back(t);
        TapTile(*t);
        RunSeconds(0.3);
        units += static_cast<int>(t->length);
        if (units < 6) {
            EXPECT_EQ(Game().state, GAME_STATE::GAME);
        }
    }
    RunSeconds(0.5);
    EXPECT_EQ(Bar().slots, 6);
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_FALSE(GameMgr::TimeEnd);
}

}  // namespace
