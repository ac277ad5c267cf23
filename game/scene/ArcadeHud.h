#pragma once

namespace eng {
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng
class ArcadeCountdown;
class ArcadeGuide;
class CanvasMgr;
class ShakeTipItem;
class UiKit;

// The arcade mode's play view: its level line, the countdown, the collection bar with the pass-mark
// flag, the guide's hand for the first swap, and the arcade prop's button with its idle hint (it opens
// the prop's offer).
class ArcadeHud {
public:
    struct Built {
        eng::SceneObject* view = nullptr;
        ShakeTipItem* hint = nullptr;
        ArcadeCountdown* countdown = nullptr;
        ArcadeGuide* guide = nullptr;
        eng::RectTransform* prop = nullptr;
    };
    // uiCamera: the canvas's camera, through which the guide's hand finds a tile's place on screen.
    static Built Build(UiKit& kit, eng::Transform& views, CanvasMgr& canvas, eng::Camera* uiCamera);
};
