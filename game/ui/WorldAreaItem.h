#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TreeLookup.h"

namespace eng {
class Canvas;
}

// Keeps an interface rectangle over an area of the 3D world as the main camera sees it (the tray
// during the tutorial), so its parent canvas can refer to the play field by a rectangle.
class WorldAreaItem : public eng::Component {
public:
    eng::Vec3 min{0}, max{0};  // opposite corners of the area on the table (world units)

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();

private:
    eng::TreeLookup<eng::Canvas> canvas_;
};
