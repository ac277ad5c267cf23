#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class RectTransform;
}

// Lays out the active children of its object in rows of `columns`, from the top down, each row
// centred: buttons that may or may not be shown (by channel) close up without holes.
class GridFlowItem : public eng::Component {
public:
    int columns = 2;
    eng::Vec2 cell{320, 104};
    eng::Vec2 spacing{40, 26};

    // Arranged as soon as it shows: a tap in its first frame finds every child in place.
    void OnEnable() override { Arrange(); }
    void Start() override { Arrange(); }
    void Update() override { Arrange(); }
    void Arrange();

private:
    std::vector<eng::RectTransform*> shown_;  // kept between frames: arranging allocates nothing
};
