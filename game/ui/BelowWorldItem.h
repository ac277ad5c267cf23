#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TreeLookup.h"

namespace eng {
class Canvas;
}

// Keeps a bottom-anchored band (pivot on its top edge) just below a point of the 3D world as the
// main camera shows it, but never lower than the bottom of the screen: controls that belong under the
// slot bar stay under it on tall screens instead of drifting to the bottom edge.
class BelowWorldItem : public eng::Component {
public:
    eng::Vec3 point{0};  // world point the band's top edge hangs from
    float gap = 0;       // canvas units between that point and the band's top edge

    void Start() override { Place(); }
    void Update() override { Place(); }
    void Place();

private:
    eng::TreeLookup<eng::Canvas> canvas_;
};
