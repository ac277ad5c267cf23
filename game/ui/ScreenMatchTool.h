#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

// Widens the play camera's field of view on tall screens and moves the rig so the table stays in view.
class ScreenMatchTool : public eng::Component {
public:
    float height = 0;
    float width = 0;
    float ratio = 0;
    eng::Camera* camera = nullptr;
    eng::Vec3 cameraPos{0, 60, 0};

    void Start() override;
    // A desktop window can change shape at any time: fit again when it does.
    void Update() override;

    void Fit();

private:
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
