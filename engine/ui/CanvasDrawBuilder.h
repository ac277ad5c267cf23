#pragma once

#include <vector>

#include "engine/graphics/DrawList2D.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIMesh.h"

namespace eng {

class Canvas;
class World;

// Fills a DrawList2D with the World's interface for one frame: every active root canvas in sort order,
// each tree depth-first with siblings in order. Each graphic's mesh (after its mesh effects) is
// tinted, multiplied by the CanvasGroup alphas above it, projected to screen pixels through its
// canvas, and appended; consecutive pieces with the same texture and clip rectangle share a command.
// Graphics that come out fully transparent, or lie wholly outside their clip rectangle, add nothing.
// Keep one builder and reuse it: it keeps its scratch buffers between frames.
class CanvasDrawBuilder {
public:
    void Build(World& world, DrawList2D& out);

private:
    void AddCanvas(Canvas& canvas, DrawList2D& out);
    void AddGraphic(const GraphicVisit& visit, const Mat4& worldToScreen, DrawList2D& out);

    std::vector<GraphicVisit> visits_;
    UIMesh mesh_;
    std::vector<UIVertex> screenVertices_;
};

}  // namespace eng
