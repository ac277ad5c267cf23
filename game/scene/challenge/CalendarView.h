#pragma once

namespace eng {
class Transform;
}
class CanvasMgr;
class UiKit;

// The month calendar of the challenge view: the month with its arrows, the weekdays from Sunday, six
// weeks of day cells (selection ring, won mark, future days greyed), and under the card the start
// buttons of the selected day: free today, by video for an earlier day, a won mark once it is won.
class CalendarView {
public:
    static void Build(UiKit& kit, eng::Transform& card, eng::Transform& view, CanvasMgr& canvas);

    static constexpr int kCells = 42;
    static constexpr float kCell = 112;
};
