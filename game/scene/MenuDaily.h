#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class UiKit;

// The menu's sign-in button with the mark of a reward waiting today.
class MenuDaily {
public:
    static void Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas);
};
