#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// The outline effect: while enabled, every mesh renderer on this object and below is drawn with a
// coloured outline around its silhouette.
class Highlight : public Component {
public:
    // Joins the World's RenderRegistry while switched on.
    void OnEnable() override;
    void OnDisable() override;
    Color outlineColor = Color::White();
    float outlineWidth = 4.0f;  // pixels
    // Re-read the renderers below every frame (they may change while the effect is on).
    bool updateEveryFrame = true;
};

}  // namespace eng
