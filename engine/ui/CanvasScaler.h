#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Decides how many screen pixels one canvas unit covers. On the canvas root object. With
// ScaleWithScreenSize the canvas keeps the reference resolution's width, its height, or a blend
// (geometric, by matchWidthOrHeight: 0 = width, 1 = height), and its other side follows the screen.
class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Pixels per canvas unit for a screen of that size.
    float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace eng
