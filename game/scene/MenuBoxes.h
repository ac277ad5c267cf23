#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class UiKit;

// The menu's level box and star box, each with its progress bar ("4/5", "17/15") and a glow that
// turns once the box can be opened.
class MenuBoxes {
public:
    static void Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas);
};
