#pragma once

#include <array>
#include <vector>

namespace eng {
class Camera;
class Canvas;
class Transform;
class World;
class SceneObject;
}  // namespace eng
class ArcadeCountdown;
class ArcadeGuide;
class ArcadeArt;
class BatterItem;
class CanvasMgr;
class ControlTool;
class CountdownItem;
class MultiplierItem;
class ParticleItem;
class ShakeTipItem;
class StarsItem;
struct HudArt;
class GuideMgr;
class MessageMgr;
class MissionMgr;
class MusicManager;
class PopupMgr;
class RankMgr;
class TransitionItem;
class UITileBar;
class UiArt;

// The screen canvas of the game scene, drawn by its own orthographic camera over the 3D table, with
// every view, dialog and overlay, wired to the managers that drive them.
class ScreenCanvas {
public:
    struct Needs {
        eng::Transform* bar = nullptr;  // the 3D slot bar and its last two slots
        eng::Transform* slot7 = nullptr;
        eng::Transform* slot8 = nullptr;
        GuideMgr* guide = nullptr;
        MusicManager* music = nullptr;
        RankMgr* ranks = nullptr;
        MissionMgr* missions = nullptr;
        const HudArt* hud = nullptr;
        const ArcadeArt* arcade = nullptr;
    };
    struct Built {
        eng::Camera* uiCamera = nullptr;
        eng::Canvas* canvas = nullptr;
        CanvasMgr* canvasMgr = nullptr;
        PopupMgr* popups = nullptr;
        MessageMgr* messages = nullptr;
        TransitionItem* curtain = nullptr;
        UITileBar* tileBar = nullptr;
        CountdownItem* countdown = nullptr;
        BatterItem* batter = nullptr;
        MultiplierItem* multiplier = nullptr;
        StarsItem* stars = nullptr;
        ParticleItem* levelUp = nullptr;
        std::vector<ShakeTipItem*> shakeTips;  // the level view's, then the arcade view's
        std::vector<eng::SceneObject*> propTips;
        std::vector<ControlTool*> controls;
        ArcadeCountdown* arcadeTimer = nullptr;
        ArcadeGuide* arcadeGuide = nullptr;
    };

    static Built Build(eng::World& world, const UiArt& art, const Needs& needs);

    // The UI camera stands away from the table so the two never see each other's objects.
    static constexpr float kCameraDepth = 1;
    // Canvas units per world unit of the interface on every screen shape, so the tutorial's hand,
    // placed by world offsets, points at the same part of a tile or button everywhere.
    static constexpr float kCanvasUnitsPerWorldUnit = 96;
};
