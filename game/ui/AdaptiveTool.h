#pragma once

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
}

// Pushes one interface element down on screens at least twice as tall as they are wide (room for a
// notch), once, on its first frame.
class AdaptiveTool : public eng::Component {
public:
    eng::RectTransform* rect = nullptr;

    void Start() override;

    // The element's vertical offset for a screen size. The quotient is a whole number on purpose.
    static float Offset(int width, int height);
};
