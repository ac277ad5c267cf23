#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The scene's directional light: it shines along its transform's forward (+Z) direction.
class Light : public Component {
public:
    // Joins the World's RenderRegistry while switched on.
    void OnEnable() override;
    void OnDisable() override;
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1};
};

}  // namespace eng
