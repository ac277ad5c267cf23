#pragma once

#include "engine/core/Component.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

// The first arcade level's hand: it points at the guide's tile until the first swap that makes a
// line, and then never comes back on its own (the stored flag goes off).
class ArcadeGuide : public eng::Component {
public:
    // The tile it points at: the seventh of a full grid, cell (6, 0).
    static constexpr int kGuideTile = 6;

    eng::Camera* camera = nullptr;    // the interface canvas's camera
    eng::Transform* guide = nullptr;  // the hand, a child of a canvas rectangle
    bool guided = false;              // pending

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();

private:
    bool started_ = false;
};
