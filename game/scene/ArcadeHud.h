#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class ShakeTipItem;
class UiKit;

// The arcade mode's play view: its level line, the collection bar with the pass-mark flag, and the
// arcade prop's button with its idle hint.
class ArcadeHud {
public:
    struct Built {
        eng::SceneObject* view = nullptr;
        ShakeTipItem* hint = nullptr;
    };
    static Built Build(UiKit& kit, eng::Transform& views, CanvasMgr& canvas);
};
