#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/flow/GuideMgr.h"
#include "game/flow/LevelMgr.h"
#include "game/platform/PoolMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using T = TILE_TYPE;

class Field : public GameSceneFixture {
protected:
    void SetUp() override { ASSERT_TRUE(PlayOnEmptyTable()); }

    // The same deal whatever the start-up drew from the shared generator.
    void Deal(int kinds, int groups, RULE_TYPE rule, int inverses = 0) {
        eng::Random::Seed(1234);
        DataMgr::SetGameGuide_1(false);
        DataMgr::SetLevel(5);
        DataMgr::SetLevel_Lv(1);
        Tiles().deal.temp_Inverses = inverses;
        Tiles().Create_Tiles(kinds, groups, inverses, rule, 0);
    }
    // Records where each new tile appears: it is still at its spawn point when its frame ends (the
    // first one appears at once, before any frame).
    std::vector<eng::Vec3> PourAndRecord() {
        std::vector<eng::Vec3> spawns;
        faceDown = 0;
        const auto record = [&] {
            while (spawns.size() < Tiles().tiles_All.size()) {
                const eng::Transform& t = Tiles().tiles_All[spawns.size()]->GetTransform();
                spawns.push_back(t.Position());
                if (glm::dot(t.Rotation() * eng::Vec3(0, 1, 0), eng::Vec3(0, 1, 0)) < 0) ++faceDown;
            }
        };
        record();
        while (Tiles().Creating()) {
            Step();
            record();
        }
        return spawns;
    }
    int faceDown = 0;
};

TEST_F(Field, SmallDealPoursAtHalfHeightTighteningEveryTile) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    const std::vector<eng::Vec3> spawns = PourAndRecord();
    ASSERT_GE(spawns.size(), 12u);
    ASSERT_LT(spawns.size(), 30u);
    for (size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_FLOAT_EQ(spawns[i].y, 0.5f);
        const float r = glm::length(eng::Vec2(spawns[i].x, spawns[i].z + 2));
        EXPECT_NEAR(r, std::max(2.4f, 4.0f - 0.075f * static_cast<float>(i)), 1e-3) << i;
    }
    EXPECT_NEAR(std::atan2(spawns[1].z + 2, spawns[1].x) * eng::kRadToDeg, 45 * 3.14f / 180 * eng::kRadToDeg,
                0.05);
    EXPECT_EQ(Game().state, GAME_STATE::PAUSED);  // landed: play starts with the rules
    EXPECT_FLOAT_EQ(eng::Physics::Gravity().y, -10);
}

// A deal over one still pouring (two starts in a row) recycles the old tiles instead of leaving them
// on the table, where they could be tapped while no longer in play.
TEST_F(Field, ADealOverAPouringOneLeavesNoOldTileOnTheTable) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    RunUntil([this] { return Tiles().tiles_All.size() >= 4; }, 5);
    ASSERT_GE(Tiles().tiles_All.size(), 4u);
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    size_t onTable = 0;
    for (const eng::SceneObject* root : world->Roots())
        for (const TileItem* t : root->GetComponentsInChildren<TileItem>())
            if (t->GameObject().ActiveInHierarchy()) ++onTable;
    EXPECT_EQ(onTable, Tiles().tiles_All.size());
    EXPECT_EQ(Tiles().tiles_All.size(), Tiles().deal.temp_Tiles.size());
}

TEST_F(Field, LargeDealUsesTenLayersAndFourDegreeSteps) {
    Deal(60, 150, RULE_TYPE::CHI_PENG_GANG_KEZI, 15);
    const std::vector<eng::Vec3> spawns = PourAndRecord();
    ASSERT_GE(spawns.size(), 300u);
    EXPECT_FLOAT_EQ(spawns[0].y, 10.5f);
    EXPECT_FLOAT_EQ(spawns[10].y, 0.5f);
    EXPECT_FLOAT_EQ(spawns[11].y, 10.5f);  // a sawtooth from the top layer down
    const float a0 = std::atan2(spawns[0].z + 2, spawns[0].x), a1 = std::atan2(spawns[1].z + 2, spawns[1].x);
    EXPECT_NEAR((a1 - a0) * eng::kRadToDeg, 4 * 3.14f / 180 * eng::kRadToDeg, 0.05);
}

struct FaceDownCase {
    int groups;
    int inverses;
};

class FaceDown : public Field, public ::testing::WithParamInterface<FaceDownCase> {};

TEST_P(FaceDown, ATwentiethOfTheTilesUpToTheAllowance) {
    Deal(GetParam().groups, GetParam().groups, RULE_TYPE::GANG, GetParam().inverses);
    PourAndRecord();
    const int n = static_cast<int>(Tiles().tiles_All.size());
    EXPECT_EQ(faceDown, std::min(n / 20, GetParam().inverses)) << n << " tiles";
}

INSTANTIATE_TEST_SUITE_P(Field, FaceDown,
                         ::testing::Values(FaceDownCase{140, 15}, FaceDownCase{50, 15}, FaceDownCase{50, 0},
                                           FaceDownCase{140, 3}));

TEST_F(Field, SlidingMovesTheHighlightAndReleaseSendsTheTileUnderTheFinger) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    ASSERT_TRUE(CloseRules());
    Settled();
    TileItem* a = Reachable();
    ASSERT_NE(a, nullptr);
    TileItem* b = Reachable([a](const TileItem& t) { return &t != a; });
    ASSERT_NE(b, nullptr);
    eng::Input& in = GetInput();
    in.FeedPointerDown(ScreenOf(*a));
    Step();
    EXPECT_EQ(a->state, TILE_STATE::HIGHLIGHT);
    in.FeedPointerMove(ScreenOf(*b));
    Step();
    EXPECT_EQ(a->state, TILE_STATE::NORMAL);
    EXPECT_EQ(b->state, TILE_STATE::HIGHLIGHT);
    in.FeedPointerUp(ScreenOf(*b));
    Step();
    EXPECT_EQ(b->state, TILE_STATE::MOVEMENT);
    EXPECT_EQ(a->state, TILE_STATE::NORMAL);
    RunSeconds(0.5);

    // Sliding off onto the empty table cancels.
    TileItem* c = Reachable();
    ASSERT_NE(c, nullptr);
    const eng::Vec3 empty = eng::Camera::Main()->WorldToScreenPoint({7.5f, 0, 7.5f});
    in.FeedPointerDown(ScreenOf(*c));
    Step();
    in.FeedPointerMove({empty.x, empty.y});
    Step();
    in.FeedPointerUp({empty.x, empty.y});
    Step();
    EXPECT_EQ(c->state, TILE_STATE::NORMAL);
    EXPECT_EQ(Bar().slots, static_cast<int>(b->length) * (Bar().tiles.empty() ? 0 : 1));
}

TEST_F(Field, NoTapIsReadOutsidePlay) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    Settled();
    Game().state = GAME_STATE::PAUSED;
    TileItem* a = Reachable();
    ASSERT_NE(a, nullptr);
    TapTile(*a);
    EXPECT_EQ(a->state, TILE_STATE::NORMAL);
    EXPECT_EQ(Bar().slots, 0);
}

TEST_F(Field, MatchingPropTakesTwoMeldsOrOneWhenFewAreLeft) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    Game().state = GAME_STATE::GAME;
    const size_t before = Tiles().tiles_All.size();
    Tiles().Match_Tiles(2);
    EXPECT_EQ(Tiles().tiles_All.size(), before - 4);
    // Down to three tiles: a first tile whose partners have all gone waits at the back (the prop
    // itself leaves it where it is).
    auto& all = Tiles().tiles_All;
    for (size_t stuck = 0; all.size() > 3 && stuck < all.size();) {
        const size_t left = all.size();
        Tiles().Match_Tiles(1);
        if (all.size() < left) {
            stuck = 0;
            continue;
        }
        std::rotate(all.begin(), all.begin() + 1, all.end());
        ++stuck;
    }
    ASSERT_EQ(Tiles().tiles_All.size(), 2u);  // one pair left
    for (eng::SceneObject* fx : CanvasMgr::Instance->text_Fxs) fx->SetActive(false);
    // Two melds asked for with fewer than four tiles left: the one meld there is, shown as the prop's
    // last (its banner plays).
    Tiles().Match_Tiles(2);
    EXPECT_TRUE(Tiles().tiles_All.empty());
    int banners = 0;
    for (const eng::SceneObject* fx : CanvasMgr::Instance->text_Fxs) banners += fx->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(banners, 1);
    RunSeconds(0.6);
    EXPECT_EQ(Game().state, GAME_STATE::RESULT);
}

TEST_F(Field, MatchingPropStartsFromTheBar) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    ASSERT_TRUE(CloseRules());
    Settled();
    TileItem* first = Reachable();
    ASSERT_NE(first, nullptr);
    TapTile(*first);
    RunSeconds(0.4);
    ASSERT_EQ(Bar().tiles.size(), 1u);
    Tiles().Match_Tiles(1);
    EXPECT_TRUE(Bar().tiles.empty());
    EXPECT_EQ(Bar().slots, 0);
    EXPECT_EQ(first->state, TILE_STATE::MOVEMENT);
}

// The matching prop's KEZI search takes tiles still flying to the bar; such a tile must not land
// afterwards as a tile that is no longer in play, nor keep its reserved units.
TEST_F(Field, MatchingPropTakingAFlyingTileKeepsItOutOfTheBar) {
    Deal(4, 4, RULE_TYPE::KEZI);
    PourAndRecord();
    ASSERT_TRUE(CloseRules());
    Settled();
    auto& all = Tiles().tiles_All;
    TileItem* flying = Reachable();
    ASSERT_NE(flying, nullptr);
    auto twin = std::find_if(all.begin(), all.end(),
                             [&](const TileItem* y) { return y != flying && y->type == flying->type; });
    ASSERT_NE(twin, all.end());
    std::iter_swap(all.begin(), twin);  // the prop starts from the first tile in play
    TapTile(*flying);
    ASSERT_EQ(Bar().suspends.size(), 1u);
    Tiles().Match_Tiles(1);
    EXPECT_EQ(std::find(all.begin(), all.end(), flying), all.end());
    RunSeconds(1);
    EXPECT_TRUE(Bar().tiles.empty());
    EXPECT_TRUE(Bar().suspends.empty());
    EXPECT_EQ(Bar().slots, 0);
}

TEST_F(Field, RedealPoursTheBarTilesBackIntoTheHeap) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    ASSERT_TRUE(CloseRules());
    Settled();
    TileItem* t = Reachable();
    TapTile(*t);
    RunSeconds(0.4);
    ASSERT_EQ(Bar().tiles.size(), 1u);
    const std::vector<T> left = Tiles().deal.temp_Tiles;
    Game().state = GAME_STATE::PAUSED;
    Tiles().Redeal_Tiles();
    EXPECT_EQ(Bar().slots, 0);
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 10));
    std::vector<T> now;
    for (TileItem* x : Tiles().tiles_All) now.push_back(x->type);
    EXPECT_EQ(now, left);  // the same tiles, in dealt order, the bar's included
}

TEST_F(Field, GiftTileOnlyWhenAllowed) {
    Deal(6, 6, RULE_TYPE::CHI_PENG);
    PourAndRecord();
    Game().state = GAME_STATE::GAME;
    // Melds in the bar ask for a gift tile only once the flag is set and outside the tutorial.
    const auto meldInBar = [this] {
        for (T type : {T::BAM_1, T::BAM_D1}) {
            TileItem& t = *PoolMgr::Instance()
                               .Get(*Tiles().Get_TileTemplate(type), {0, 0.4f, 0}, eng::Quat(1, 0, 0, 0))
                               .GetComponent<TileItem>();
            t.Init(type, eng::Vec3(0));
            Tiles().tiles_All.push_back(&t);
            t.Suspending();
        }
        RunSeconds(0.3);
    };
    GameMgr::PropTile = false;
    for (int i = 0; i < 8; ++i) meldInBar();
    EXPECT_EQ(Tiles().tile_PropItem, nullptr);
    GameMgr::PropTile = true;
    GuideMgr::Guiding = true;
    for (int i = 0; i < 8; ++i) meldInBar();
    EXPECT_EQ(Tiles().tile_PropItem, nullptr);
    GuideMgr::Guiding = false;
    for (int i = 0; i < 8 && !Tiles().tile_PropItem; ++i) meldInBar();
    EXPECT_NE(Tiles().tile_PropItem, nullptr);
    Tiles().Remove_PropTile(false);
    Game().state = GAME_STATE::GAME;
    GameMgr::Matching = true;
    for (int i = 0; i < 50; ++i) Tiles().Create_PropTile(false);
    EXPECT_EQ(Tiles().tile_PropItem, nullptr);  // never on a special layout
    GameMgr::Matching = false;
    int made = 0;
    for (int i = 0; i < 400; ++i) {
        Tiles().Create_PropTile(false);
        if (Tiles().tile_PropItem) {
            ++made;
            Tiles().Remove_PropTile(false);
        }
    }
    EXPECT_NEAR(made, 200, 40);  // five chances in ten
    Tiles().tile_PropProb = 2;
    Tiles().Create_PropTile(false);
    while (!Tiles().tile_PropItem) Tiles().Create_PropTile(false);
    Tiles().Remove_PropTile(true);
    EXPECT_EQ(Tiles().tile_PropProb, 1);
    Tiles().Remove_PropTile(true);
    EXPECT_EQ(Tiles().tile_PropProb, 1);
}

TEST_F(Field, SpecialLayoutLaysTilesOnTheirPoints) {
    DataMgr::SetLevel_Lv(1);
    GameMgr::Matching = true;
    Tiles().Create_Tiles(8, 10, 0, RULE_TYPE::MATCHING, 0);
    ASSERT_TRUE(RunUntil([this] { return !Tiles().Creating(); }, 5));
    RunSeconds(0.5);
    ASSERT_EQ(Tiles().tiles_All.size(), 30u);
    const auto& points = *LevelMgr::Instance->LayoutPoints(0);
    int dimmed = 0;
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_NEAR(glm::distance(Tiles().tiles_All[i]->GetTransform().Position(),
                                  points[i] + eng::Vec3(0, 0, -1.8f)),
                    0, 1e-3);
        if (Tiles().tiles_All[i]->state == TILE_STATE::DISABLE) ++dimmed;
    }
    EXPECT_EQ(dimmed, 16 + 9 + 4);  // every tile under the pyramid's top is covered
    GameMgr::Matching = false;
}

}  // namespace
