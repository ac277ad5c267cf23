#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class CanvasMgr;
class UiKit;

// The daily challenge: the month calendar of played and playable days and the ways to start the
// selected day's challenge.
class ChallengeView {
public:
    static eng::SceneObject& Build(UiKit& kit, eng::Transform& parent, CanvasMgr& canvas);
};
