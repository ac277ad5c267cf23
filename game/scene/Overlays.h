#pragma once

namespace eng {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace eng
class GuideMgr;
class MessageMgr;
class TransitionItem;
class UiKit;

// What lies over every view and dialog: the tutorial's mask and hand, the message strip and tip
// bubble, and the curtain (topmost).
class Overlays {
public:
    static void BuildGuide(UiKit& kit, eng::Transform& parent, GuideMgr& guide);
    static MessageMgr& BuildMessages(UiKit& kit, eng::Transform& parent);
    static TransitionItem& BuildCurtain(UiKit& kit, eng::Transform& parent);

    static constexpr float kCurtainHalf = 1320;  // each half covers more than half the tallest screen
};
