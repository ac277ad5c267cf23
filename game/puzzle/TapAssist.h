#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Camera;
}
class TileItem;

// Finds the tile a tap that just missed was meant for: the tappable tile whose visible top face comes
// nearest the tap on the screen, within a radius in screen pixels. The top face is the side of the tile
// turned most towards the camera; a face counts only where the tap ray would reach it (a tile hidden
// under others is never chosen).
class TapAssist {
public:
    TapAssist(const eng::Camera& camera, float rayLength, uint32_t layerMask)
        : camera_(camera), rayLength_(rayLength), layerMask_(layerMask) {}

    // The nearest candidate in state NORMAL or HIGHLIGHT, or null. Only taps farther than the radius
    // from every such face find nothing.
    TileItem* Nearest(const std::vector<TileItem*>& candidates, const eng::Vec2& tap, float radius) const;

    // Distance on the screen from the tap to the tile's top face, 0 inside it.
    float FaceDistance(const TileItem& tile, const eng::Vec2& tap, eng::Vec2& closest,
                       eng::Vec2& centre) const;

private:
    bool Reaches(const TileItem& tile, const eng::Vec2& screen) const;

    const eng::Camera& camera_;
    float rayLength_;
    uint32_t layerMask_;
};
