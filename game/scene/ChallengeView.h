#pragma once

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class UiKit;

// The daily challenge: this month's calendar (today marked) and the two ways to start today's
// challenge. The calendar's records of played days join with the challenge calendar itself.
class ChallengeView {
public:
    static eng::SceneObject& Build(UiKit& kit, eng::Transform& parent);
};
