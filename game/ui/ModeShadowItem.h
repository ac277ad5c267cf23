#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
}

// The shadow map is fitted to everything that casts: the world the camera is not looking at (the table
// while the arcade is played, the arcade machine during a level) casts none, so the map stays sharp on
// the one in view. A renderer built to cast no shadow (a large plain surface) casts none in view either.
class ModeShadowItem : public eng::Component {
public:
    bool arcade = false;  // this world is the arcade's

    void Update() override;

private:
    int shown_ = -1;                                 // whether the casters below are on: -1 not yet decided
    std::vector<eng::Ref<eng::MeshRenderer>> none_;  // the renderers that cast nothing by their own choice
};
