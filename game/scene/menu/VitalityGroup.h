#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class UiKit;

// The menu's vitality: the heart with the count, the countdown to the next point while it runs, and
// the button that opens the refill offer. Hidden when the build plays without vitality.
class VitalityGroup {
public:
    static void Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas);
};
