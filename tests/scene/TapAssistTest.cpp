#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "game/flow/AccessMgr.h"
#include "game/flow/GuideMgr.h"
#include "game/platform/PoolMgr.h"
#include "scene/GameSceneFixture.h"

namespace {

using T = TILE_TYPE;

// Layout tiles (kinematic, where they are put) on an empty table; the top faces are at y = 0.7.
class TapAssistField : public GameSceneFixture {
public:
    void SetUp() override {
        ASSERT_TRUE(PlayOnEmptyTable());
        GameMgr::Matching = true;
    }
    void TearDown() override { GameMgr::Matching = false; }

    TileItem& Place(T type, const eng::Vec3& at) {
        eng::SceneObject& o = PoolMgr::Instance().Get(*Tiles().Get_TileTemplate(type),
                                                      at + eng::Vec3(0, 20, 0), eng::Quat(1, 0, 0, 0));
        TileItem& t = *o.GetComponent<TileItem>();
        t.Init_Matching(type, at);
        Tiles().tiles_All.push_back(&t);
        Tiles().deal.temp_Tiles.push_back(type);
        return t;
    }
    eng::Vec2 Screen(const eng::Vec3& world) const {
        return eng::Vec2(eng::Camera::Main()->WorldToScreenPoint(world));
    }
    // Screen pixels per logical pixel.
    float Scale() const { return AccessMgr::Instance->canvas->ScaleFactor(); }
    TileItem* UnderRay(const eng::Vec2& screen) const {
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(eng::Camera::Main()->ScreenPointToRay(screen), 100, 1u << 8, hit))
            return nullptr;
        return hit.collider->GameObject().GetComponentInParent<TileItem>();
    }
    // Two tiles side by side with a gap of 0.4 between their edges (x 0.5 .. 0.9).
    void Pair() {
        a = &Place(T::BAM_2, {0, 0.35f, 0});
        b = &Place(T::DOT_7, {1.4f, 0.35f, 0});
        RunSeconds(0.6);
    }
    using GameSceneFixture::RunSeconds;
    using SceneFixture::Tap;
    static bool Sent(const TileItem* t) {
        return t && (t->state == TILE_STATE::MOVEMENT || t->state == TILE_STATE::SUSPEND);
    }

    TileItem* a = nullptr;
    TileItem* b = nullptr;
};

// A point in the plane of a flat tile's top face, `pixels` beyond the middle of its far edge (the one
// higher on the screen), where the tap ray meets no tile. `centre` is the tile's centre.
eng::Vec3 BeyondFarEdge(float pixels, const std::function<eng::Vec2(const eng::Vec3&)>& screen,
                        const eng::Vec3& centre = {0, 0.35f, 0}) {
    const eng::Vec3 top = centre + eng::Vec3(0, 0.35f, 0);
    const eng::Vec3 along(0, 0, 0.675f);
    const eng::Vec3 edge = screen(top + along).y > screen(top - along).y ? top + along : top - along;
    const eng::Vec3 away = glm::normalize(edge - top) * 0.005f;
    eng::Vec3 p = edge;
    while (glm::length(screen(p) - screen(edge)) < pixels) p += away;
    return p;
}

struct AssistCase {
    const char* name;
    int assist;  // 0 off, 1 small, 2 large
    // Lays out the tiles (into a, b) and gives the tap point; `sent` is the tile the tap must send.
    std::function<eng::Vec2(TapAssistField&, TileItem*& sent)> setUp;
};

void PrintTo(const AssistCase& c, std::ostream* os) {
    *os << c.name;
}

class TapAssistTable : public TapAssistField, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(TapAssistTable, SendsTheTileThePlayerMeant) {
    const AssistCase& c = GetParam();
    AccessMgr::Instance->Set(ACCESS_OPTION::TAP_ASSIST, c.assist);
    TileItem* expected = nullptr;
    const eng::Vec2 tap = c.setUp(*this, expected);
    std::vector<TILE_STATE> before;
    for (TileItem* t : Tiles().tiles_All) before.push_back(t->state);
    Tap(tap);
    for (size_t i = 0; i < Tiles().tiles_All.size(); ++i) {
        TileItem* t = Tiles().tiles_All[i];
        if (t == expected) {
            EXPECT_TRUE(Sent(t)) << "the tile meant stayed in state " << static_cast<int>(t->state);
        } else {
            EXPECT_EQ(t->state, before[i]) << "tile " << i << " changed";
        }
    }
}

struct Cases {
    static eng::Vec2 Gap(TapAssistField& f, TileItem*& sent) {
        f.Pair();
        const eng::Vec2 p = f.Screen({0.6f, 0.7f, 0});  // nearer the first tile's edge
        EXPECT_EQ(f.UnderRay(p), nullptr);
        EXPECT_LT(glm::length(p - f.Screen({0.5f, 0.7f, 0})), 24 * f.Scale());
        sent = f.a;
        return p;
    }
    static eng::Vec2 GapAssistOff(TapAssistField& f, TileItem*& sent) {
        const eng::Vec2 p = Gap(f, sent);
        sent = nullptr;
        return p;
    }
    static eng::Vec2 Edge(TapAssistField& f, TileItem*& sent) {
        f.a = &f.Place(T::CRAK_5, {0, 0.35f, 0});
        f.RunSeconds(0.6);
        const eng::Vec2 p =
            f.Screen(BeyondFarEdge(10 * f.Scale(), [&f](const eng::Vec3& w) { return f.Screen(w); }));
        EXPECT_EQ(f.UnderRay(p), nullptr);
        sent = f.a;
        return p;
    }
    // 36 logical pixels out: beyond the small radius, within the large one.
    static eng::Vec2 Farther(TapAssistField& f, TileItem*& sent, bool reached) {
        f.a = &f.Place(T::CRAK_5, {0, 0.35f, 0});
        f.RunSeconds(0.6);
        const eng::Vec2 p =
            f.Screen(BeyondFarEdge(36 * f.Scale(), [&f](const eng::Vec3& w) { return f.Screen(w); }));
        EXPECT_EQ(f.UnderRay(p), nullptr);
        sent = reached ? f.a : nullptr;
        return p;
    }
    // A dimmed tile under the tap keeps it, though a free tile is within reach.
    static eng::Vec2 Dimmed(TapAssistField& f, TileItem*& sent) {
        TileItem& below = f.Place(T::CRAK_1, {0, 0.35f, 0});
        TileItem& above = f.Place(T::CRAK_2, {0.5f, 1.05f, 0.7f});
        f.RunSeconds(0.6);
        EXPECT_EQ(below.state, TILE_STATE::DISABLE);
        const eng::Vec2 p = f.Screen({-0.1f, 0.7f, -0.2f});
        EXPECT_EQ(f.UnderRay(p), &below);
        EXPECT_LT(glm::length(p - f.Screen({0, 1.4f, 0.025f})), 48 * f.Scale());
        (void)above;
        sent = nullptr;
        return p;
    }
    // The first tile has just been tapped and is on its way to the bar: the gap beside it goes to the
    // second tile.
    static eng::Vec2 InFlight(TapAssistField& f, TileItem*& sent) {
        f.Pair();
        f.Tap(f.Screen({0, 0.7f, 0}));
        EXPECT_TRUE(TapAssistField::Sent(f.a));
        const eng::Vec2 p = f.Screen({0.6f, 0.7f, 0});
        EXPECT_LT(glm::length(p - f.Screen({0.9f, 0.7f, 0})), 48 * f.Scale());
        sent = f.b;
        return p;
    }
    // On a tile, right at its edge next to the other one: that tile.
    static eng::Vec2 Direct(TapAssistField& f, TileItem*& sent) {
        f.Pair();
        const eng::Vec2 p = f.Screen({0.94f, 0.7f, 0});
        EXPECT_EQ(f.UnderRay(p), f.b);
        sent = f.b;
        return p;
    }
};

INSTANTIATE_TEST_SUITE_P(
    TapAssist, TapAssistTable,
    ::testing::Values(
        AssistCase{"GapBetweenTwoTiles", 1, Cases::Gap}, AssistCase{"EdgeOfATile", 1, Cases::Edge},
        AssistCase{"SmallRadiusFallsShort", 1,
                   [](TapAssistField& f, TileItem*& s) { return Cases::Farther(f, s, false); }},
        AssistCase{"LargeRadiusReaches", 2,
                   [](TapAssistField& f, TileItem*& s) { return Cases::Farther(f, s, true); }},
        AssistCase{"DimmedTileUnderTheTap", 2, Cases::Dimmed}, AssistCase{"TileInFlight", 2, Cases::InFlight},
        AssistCase{"DirectHit", 2, Cases::Direct}, AssistCase{"AssistOff", 0, Cases::GapAssistOff}),
    [](const ::testing::TestParamInfo<AssistCase>& info) { return std::string(info.param.name); });

// In the tutorial the whole tray is its cut-out, and only the tile it points at is taken: a tap
// beside another tile takes nothing, a tap just beyond the one pointed at takes it.
class TapAssistTutorial : public GameSceneFixture {};

TEST_F(TapAssistTutorial, OnlyTheTilePointedAtIsReached) {
    ASSERT_TRUE(RunUntil([] { return PopupMgr::IsOpen(GAME_POPUP::RULE); }, 5));
    Settled();
    ASSERT_TRUE(Press("RuleClose"));
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    ASSERT_EQ(GuideMgr::Instance->index, 1);
    const auto screen = [](const eng::Vec3& w) {
        return eng::Vec2(eng::Camera::Main()->WorldToScreenPoint(w));
    };
    const float scale = AccessMgr::Instance->canvas->ScaleFactor();
    const auto beside = [&](const TileItem& t) {
        return screen(BeyondFarEdge(10 * scale, screen, t.GetTransform().Position()));
    };
    TileItem& other = *Tiles().tiles_Guide[4];
    TileItem& pointed = *Tiles().tiles_Guide[0];
    Tap(beside(other));
    EXPECT_EQ(other.state, TILE_STATE::NORMAL);
    EXPECT_EQ(GuideMgr::Instance->index, 1);
    Tap(beside(pointed));
    EXPECT_EQ(pointed.state, TILE_STATE::MOVEMENT);
    EXPECT_EQ(GuideMgr::Instance->index, 2);
}

}  // namespace
