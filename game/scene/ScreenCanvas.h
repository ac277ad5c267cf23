#pragma once

namespace eng {
class Camera;
class Canvas;
class Transform;
class World;
}  // namespace eng
class CanvasMgr;
class GuideMgr;
class MessageMgr;
class MusicManager;
class PopupMgr;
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
    };
    struct Built {
        eng::Camera* uiCamera = nullptr;
        eng::Canvas* canvas = nullptr;
        CanvasMgr* canvasMgr = nullptr;
        PopupMgr* popups = nullptr;
        MessageMgr* messages = nullptr;
        TransitionItem* curtain = nullptr;
        UITileBar* tileBar = nullptr;
    };

    static Built Build(eng::World& world, const UiArt& art, const Needs& needs);

    // The UI camera stands away from the table so the two never see each other's objects.
    static constexpr float kCameraDepth = 1;
};
