#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class UiKit;

// The menu's timed gift with its countdown (tapping the countdown opens the gift's popup) and the
// first gift.
class MenuGifts {
public:
    static void Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas);
};
