#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class LevelItems;
class UiKit;

// The level map of the menu: a vertical scroll view between the counters and the start strip, a gold
// line climbing through stages of five round level buttons, cleared levels with their stars, best time
// and rank beside them, the current one glowing, locked ones grey with their box marks.
class LevelMapView {
public:
    static LevelItems& Build(UiKit& kit, eng::Transform& menu, CanvasMgr& canvas);

    // The map's content is drawn at this scale: a stage of the map's own units stands this high on
    // the canvas, so three to six levels show at once on every screen shape.
    static constexpr float kScale = 0.6f;
    static constexpr float kClearTop = 350;     // canvas units kept clear under the top of the menu
    static constexpr float kClearBottom = 560;  // and over its bottom
    static constexpr float kWidth = 760;
};
