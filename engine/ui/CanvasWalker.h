#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class Graphic;
class MeshEffect;
class SceneObject;

// One graphic met on a walk of a canvas tree, with what its ancestors impose on it.
struct GraphicVisit {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;        // product of the CanvasGroup alphas above (and on its object)
    bool blocksRaycasts = true;  // false when a CanvasGroup above turns raycasts off
    bool clipped = false;        // a RectMask2D above applies (and the graphic is maskable)
    Rect clip;                   // screen pixels
    // The enabled mesh effects on the graphic's object, in order; valid until the tree next changes.
    MeshEffect* const* effects = nullptr;
    uint32_t effectCount = 0;
};

// Walks a canvas's tree depth-first, siblings in order: the drawing order (later is on top). Inactive
// objects and their subtrees and disabled graphics are skipped. The tree's shape comes from the
// canvas's CanvasWalkCache.
class CanvasWalker {
public:
    static void Collect(Canvas& canvas, std::vector<GraphicVisit>& out);
    // The screen-aligned bounds of a world-space quad projected by a canvas matrix.
    static Rect ScreenBounds(const Mat4& worldToScreen, const Vec3 (&corners)[4]);
};

}  // namespace eng
