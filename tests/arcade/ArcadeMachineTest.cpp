/*
 * Tests the working parts of the arcade machine in the real scene: piston and board, the
 * collection that counts and wins, the falling pieces, the countdown, the guide and the shadows.
 * Much of what they do hangs on the shared game state and timer, so the tests often write these
 * directly to reach a moment without playing up to it. Others feed a part by hand, such as the
 * collection's trigger, to control exactly what it receives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arcade/ArcadeFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeBoard.h"
#include "game/arcade/ArcadeCollection.h"
#include "game/arcade/ArcadeCountdown.h"
#include "game/arcade/ArcadeGoldIngot.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadePiston.h"
#include "game/platform/PoolMgr.h"
#include "game/ui/ShakeTipItem.h"

namespace {

class Machine : public ArcadeFixture {
protected:
    float PistonX() { return Arcade().piston->GetTransform().LocalPosition().x; }
    float BoardX() { return Arcade().board->GetTransform().LocalPosition().x; }
};

TEST_F(Machine, PistonAndBoardMoveOnlyWhilePlayRunsAndStopAtTheirEnds) {
    // The shortest time there is, which keeps a run to the end brief.
    ASSERT_TRUE(StartArcade(4));  // 30 s
    RunSeconds(0.5);              // the pour: READY
    EXPECT_EQ(Game().state, GAME_STATE::READY);
    EXPECT_EQ(PistonX(), -13);
    EXPECT_EQ(BoardX(), 2);
    ASSERT_TRUE(Pour());
    ASSERT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
    RunSeconds(3);
    // The piston travels 8.475, from -13 to -4.525, and the board 6, from 2 to -4. After a tenth
    // they should be near -12.15 and 1.4; the 0.03 allowed is about a tenth of a second of piston
    // travel.
    const float piston = PistonX(), board = BoardX();
    // Three seconds of thirty: a tenth of each way.
    EXPECT_NEAR(piston, -13 + 8.475f * 0.1f, 0.03f);
    EXPECT_NEAR(board, 2 - 6 * 0.1f, 0.03f);
    // Only the state is written here, so it is the state that must hold the pieces, to the exact
    // value.
    for (const GAME_STATE held : {GAME_STATE::PAUSED, GAME_STATE::SELECTED}) {
        Game().state = held;
        RunSeconds(1);
        EXPECT_EQ(PistonX(), piston);
        EXPECT_EQ(BoardX(), board);
    }
    Game().state = GAME_STATE::GAME;
    // About 27 seconds are left, so 40 is ample; the assertion on the state below catches a wait
    // that fails.
    RunUntil([this] { return Game().state != GAME_STATE::GAME; }, 40);
    // The clock and the pieces count the same frames; their sums may part in the last one.
    EXPECT_NEAR(PistonX(), -4.525f, 0.01f);
    EXPECT_NEAR(BoardX(), -4, 0.01f);
    // A revive adds time but the machine stays where it ended.
    ASSERT_EQ(Game().state, GAME_STATE::SELECTED);
    const float end = PistonX();
    Game().Arcade_Revive();
    RunSeconds(2);
    EXPECT_EQ(PistonX(), end);
}

TEST_F(Machine, TheCollectionCountsEachObjectOnceAndTheTargetReportsOneWin) {
    ASSERT_TRUE(StartArcade(1));
    ASSERT_EQ(Arcade().CollectCount(), 60);
    ArcadeCollection& c = *Arcade().collection;
    const eng::Template& stone = *Arcade().fallTemplates[1];
    // Taken from the pool far from the machine, so that they count only when handed to the
    // trigger: 61 in the loop and one after the time-out.
    std::vector<eng::SceneObject*> stones;
    for (int i = 0; i < 62; ++i) stones.push_back(&PoolMgr::Instance().Get(stone, {40, 40, 60}));
    eng::SceneObject& untagged = world->CreateObject("Plain");
    // A plain object goes in first. Were it counted, the first check in the loop would read 2
    // instead of 1.
    c.OnTriggerEnter(*untagged.AddComponent<eng::BoxCollider>());
    int wins = 0;
    for (int i = 0; i < 61; ++i) {
        c.OnTriggerEnter(*stones[static_cast<size_t>(i)]->GetComponent<eng::BoxCollider>());
        c.OnTriggerEnter(*stones[static_cast<size_t>(i)]->GetComponent<eng::BoxCollider>());  // again: once
        // Notes only the first time the result shows. The index starts at 0, so 59 is the 60th
        // stone; the 61st still counts but must not win again.
        if (Game().state == GAME_STATE::RESULT && wins == 0) {
            wins = 1;
            EXPECT_EQ(i, 59) << "the 60th wins";
        }
        EXPECT_EQ(Arcade().CurrentCount(), i + 1);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(ArcadeMgr::Ended);
    EXPECT_EQ(CanvasMgr::Instance->arcade_Info.text_Fill->GetText(), "石块数量：61");
    EXPECT_EQ(DataMgr::ArcadeLevel(), 2);  // the one win raised the level once
    // After a time-out nothing more is reported, though the count still shows.
    Game().state = GAME_STATE::SELECTED;
    c.OnTriggerEnter(*stones[61]->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(Game().state, GAME_STATE::SELECTED);
    EXPECT_EQ(CanvasMgr::Instance->arcade_Info.text_Fill->GetText(), "石块数量：62");
}

TEST_F(Machine, AStoneTakesASizeFromOneToTwoAndAHalfAnIngotKeepsItsOwn) {
    ASSERT_TRUE(StartArcade(2));
    std::set<int> sizes;
    // Sizes are gathered as whole hundredths, 1.37 as 137, so the smallest and largest can be
    // compared exactly.
    for (int i = 0; i < 400; ++i) {
        eng::SceneObject& s = PoolMgr::Instance().Get(*Arcade().fallTemplates[1], {40, 40, 60});
        s.GetComponent<ArcadeGoldIngot>()->Init({0, 0, 0});
        const eng::Vec3 k = s.GetTransform().LocalScale();
        EXPECT_EQ(k.x, k.y);
        EXPECT_EQ(k.x, k.z);
        const float hundredths = k.x * 100;
        EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3f);
        // Rounded, not cut off, because a float such as 1.37 times 100 may land just under 137.
        sizes.insert(static_cast<int>(std::lround(hundredths)));
        // Handed back so that a later turn can meet a used stone; a scale multiplied onto the last
        // one would grow past 250.
        PoolMgr::Instance().Push(s);
    }
    EXPECT_EQ(*sizes.begin(), 100);
    EXPECT_EQ(*sizes.rbegin(), 250);
    eng::SceneObject& ingot = PoolMgr::Instance().Get(*Arcade().fallTemplates[0], {40, 40, 60});
    const eng::Vec3 before = ingot.GetTransform().LocalScale();
    ingot.GetComponent<ArcadeGoldIngot>()->Init({1, 2, 3});
    EXPECT_EQ(ingot.GetTransform().LocalScale(), before);
}

TEST_F(Machine, TheCountdownTurnsHurriedAtFifteenSecondsAndCalmAgainOnceEachWay) {
    ASSERT_TRUE(StartArcade(2));
    ArcadeCountdown& clock = *Game().arcadeTimer;
    ShakeTipItem& hint = *Game().shakeTips.back();
    clock.Init(20);
    EXPECT_EQ(clock.text_Timer->GetText(), "00:20");
    const auto hurried = [&] { return clock.ani_Timer->IsPlaying(ArcadeCountdown::kLastClip); };
    // 16 is the last calm second and 15 the first hurried one. The jump from 0 to 35 is what added
    // time looks like to the clock.
    const struct {
        int seconds;
        bool hurried;
    } steps[] = {{17, false}, {16, false}, {15, true},  {14, true},
                 {1, true},   {0, true},   {35, false}, {34, false}};
    int switches = 0;
    bool was = false;
    for (const auto& s : steps) {
        clock.UpdateTime(s.seconds);
        // Counts changes of look, not hurried seconds: one at 15 and one at 35, so two in all.
        switches += hurried() != was ? 1 : 0;
        was = hurried();
        EXPECT_EQ(hurried(), s.hurried) << s.seconds;
        EXPECT_EQ(hint.shaking, s.hurried) << s.seconds;
        EXPECT_EQ(clock.ani_Timer->IsPlaying(ArcadeCountdown::kNormalClip), !s.hurried) << s.seconds;
    }
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(clock.text_Timer->GetText(), "00:34");
    // Hurried again first, so that Stop has a look to undo.
    clock.UpdateTime(3);
    clock.Stop();
    EXPECT_FALSE(clock.lastTime);
    EXPECT_TRUE(clock.ani_Timer->IsPlaying(ArcadeCountdown::kNormalClip));
}

// The first arcade level with its guide: the pour alone starts nothing; the first swap that makes a
// line starts play and puts the guide away for good.
TEST_F(Machine, WithTheGuidePendingTheFirstLineStartsPlay) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "swap during the pour" : "swap after the pour");
        ASSERT_TRUE(StartArcade(1, true));
        ArcadeGuide& guide = *Arcade().guide;
        EXPECT_TRUE(guide.guided);
        EXPECT_TRUE(guide.guide->Owner().ActiveSelf());
        if (!early) {
            ASSERT_TRUE(Pour());
            RunSeconds(1);
            EXPECT_EQ(Game().state, GAME_STATE::READY);
            // The pour is over, yet no second has gone from the clock, because play has not
            // started.
            EXPECT_FLOAT_EQ(Game().timer, 60);
        }
        // Relies on the layout of level 1, where this swap makes a line; another level's random
        // grid need not.
        Drag(6, 0, 6, 1);  // the hand's swap
        Step();
        EXPECT_FALSE(guide.guided);
        EXPECT_FALSE(DataMgr::ArcadeGuide());
        EXPECT_FALSE(guide.guide->Owner().ActiveSelf());
        // A line made during the pour ends the guide at once, but play still waits until the pour
        // is done.
        EXPECT_EQ(Game().state, early ? GAME_STATE::READY : GAME_STATE::GAME);
        ASSERT_TRUE(Pour());
        EXPECT_TRUE(RunUntil([this] { return Game().state == GAME_STATE::GAME; }, 1));
        RunSeconds(1);
        EXPECT_LT(Game().timer, 60);
        // The swap turned off both the saved flag and the guide's own one, so both are put back
        // before the next turn.
        DataMgr::SetArcadeGuide(true);
        guide.guided = true;  // as the cheat panel's reset does
        Game().Game_Menu(false);
        ASSERT_TRUE(ReachMenu());
    }
}

// Only the world in view casts shadows, so the map stays sharp on it: the machine in the arcade, the
// table during a level. The machine's plain surfaces (its back, the chute, the grid's board) never cast.
TEST_F(Machine, OnlyTheWorldInViewCastsShadowsAndThePlainSurfacesNever) {
    // Gives two answers because a mix of casting and not casting is neither all nor none. The
    // plain surfaces are checked on the way and left out of both. A root without other renderers
    // would leave both true.
    const auto casting = [](const eng::SceneObject& root, bool& all, bool& none) {
        all = none = true;
        for (const eng::MeshRenderer* r : root.GetComponentsInChildren<eng::MeshRenderer>(true)) {
            const std::string& n = r->GameObject().Name();
            if (n == "Cabinet" || n == "Slide" || n == "GridBoard") {
                EXPECT_FALSE(r->CastShadows()) << n;
                continue;
            }
            all = all && r->CastShadows();
            none = none && !r->CastShadows();
        }
    };
    ASSERT_TRUE(StartArcade(1));
    RunSeconds(0.2);
    // The driver's parent is the whole machine; the reference is used again after the arcade has
    // been left.
    const eng::SceneObject& machine = Arcade().GetTransform().Parent()->Owner();
    const eng::SceneObject* table = world->Find("Table");
    ASSERT_NE(table, nullptr);
    bool all = false, none = false;
    casting(machine, all, none);
    EXPECT_TRUE(all);
    casting(*table, all, none);
    EXPECT_TRUE(none);

    Game().Game_Menu(false);
    ASSERT_TRUE(ReachMenu());
    StartLevel(2);
    RunSeconds(0.2);
    // The same two roots as before, with the answers swapped now that a level is in view.
    casting(machine, all, none);
    EXPECT_TRUE(none);
    casting(*table, all, none);
    EXPECT_TRUE(all);
}

}  // namespace
