/*
 * Projects quads to screen-aligned bounds and leaves the walk itself to the canvas's cache.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace eng {

Rect CanvasWalker::ScreenBounds(const Mat4& worldToScreen, const Vec3 (&corners)[4]) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : corners) {
        const Vec4 p = worldToScreen * Vec4(c, 1);
        // A w of zero is replaced by 1 to keep the division defined.
        const Vec2 s = Vec2(p) / (p.w != 0 ? p.w : 1.0f);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

void CanvasWalker::Collect(Canvas& canvas, std::vector<GraphicVisit>& out) {
    canvas.WalkCache().Collect(canvas, out);
}

}  // namespace eng
