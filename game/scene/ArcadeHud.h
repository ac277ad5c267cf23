#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class UiKit;

// The arcade mode's play view: its level line and the collection bar with the pass-mark flag.
class ArcadeHud {
public:
    static eng::SceneObject& Build(UiKit& kit, eng::Transform& views, CanvasMgr& canvas);
};
