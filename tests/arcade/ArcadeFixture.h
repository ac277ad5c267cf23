#pragma once

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/arcade/ArcadeCoord.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeMgr.h"
#include "game/arcade/ArcadeTile.h"
#include "game/ui/CommandButton.h"
#include "scene/GameSceneFixture.h"

// The real game scene with an arcade level up: the grid filled, and (after Pour) the heap poured.
class ArcadeFixture : public GameSceneFixture {
protected:
    explicit ArcadeFixture(const GameScene::Options& options = {}) : GameSceneFixture(true, options) {}

    ArcadeMgr& Arcade() { return *ArcadeMgr::Instance; }

    // From the menu, as a player who won level 1 and has (or has not) seen the arcade's guide: the
    // curtain has opened on a full grid and the pour has begun.
    bool StartArcade(int level, bool guidePending = false) {
        DataMgr::SetGameGuide_1(false);
        DataMgr::SetLevel_Unlocks(2);
        DataMgr::SetArcadeLevel(level);
        DataMgr::SetArcadeGuide(guidePending);
        if (!ReachMenu()) return false;
        Game().mode = GAME_MODE::ARCADE;
        Game().Arcade_Ready();
        return RunUntil([this] { return !Game().transition->Running() && Arcade().tileObjs.size() == 80u; },
                        5);
    }
    bool Pour() {
        return RunUntil([] { return ArcadeMgr::Readied; }, 10);
    }

    ArcadeTile* TileAt(int x, int y) {
        const auto it = Arcade().tileDict.find(ArcadeCell(x, y));
        return it == Arcade().tileDict.end() ? nullptr : it->second;
    }
    ARCADETILE_TYPE KindAt(int x, int y) { return Arcade().coords->GetParam(ArcadeCell(x, y)); }
    // Gives a cell's tile another kind, its look and the type map with it.
    void Paint(int x, int y, ARCADETILE_TYPE kind) {
        ArcadeTile* t = TileAt(x, y);
        ASSERT_NE(t, nullptr);
        t->type = kind;
        t->meshFilter->SetMesh(Arcade().Get_TileMesh(kind));
        Arcade().coords->SetParam(ArcadeCell(x, y), kind);
    }
    // A grid without a line and without a swap that makes one, in three kinds: white is free for the
    // lines a test paints.
    void PaintPlain() {
        for (int y = 0; y < kArcadeRows; ++y)
            for (int x = 0; x < kArcadeColumns; ++x)
                Paint(x, y, static_cast<ARCADETILE_TYPE>((x + 2 * y) % 3));
    }

    // Screen pixels (origin bottom-left, as the fixture's input takes them) of a cell's tile.
    eng::Vec2 CellPoint(int x, int y) {
        const ArcadeTile* t = TileAt(x, y);
        const eng::Vec3 at = t ? t->Position() : Arcade().CellPosition(ArcadeCell(x, y));
        const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    // A finger pressed on one cell, slid to another over a few frames and lifted there.
    void Drag(int x1, int y1, int x2, int y2) {
        const eng::Vec2 a = CellPoint(x1, y1), b = CellPoint(x2, y2);
        GetInput().FeedPointerDown(a);
        Step();
        for (int i = 1; i <= 4; ++i) {
            GetInput().FeedPointerMove(a + (b - a) * (static_cast<float>(i) / 4));
            Step();
        }
        GetInput().FeedPointerUp(b);
        Step();
    }

    // Taps a button where it shows on screen, as a finger would.
    bool TapButton(const std::string& command) {
        CommandButton* b = CommandButton::FindActive(*world, command);
        EXPECT_NE(b, nullptr) << "no button on screen for " << command;
        if (!b) return false;
        eng::Vec3 c[4];
        b->GameObject().TransformAs<eng::RectTransform>()->GetWorldCorners(c);
        Tap(eng::RectUtility::WorldToScreenPoint(
            CanvasMgr::Instance->GetComponent<eng::Canvas>()->EventCamera(), (c[0] + c[2]) * 0.5f));
        return true;
    }
};
