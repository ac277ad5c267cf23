#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class UiKit;

// The start-up view: the picture of the build's falling object, the loading bar, the version line,
// the health advice and the age-rating badge.
class LoadingView {
public:
    static eng::SceneObject& Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas);
};
