/*
 * Sets an element's vertical offset from the screen's proportions.
 */
#include "game/ui/AdaptiveTool.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

float AdaptiveTool::Offset(int width, int height) {
    // Integer division leaves two outcomes: 1080 x 1920 gives 1, raised to 1.8, so 0; 1080 x 2400
    // gives 2, so -60, the lower limit.
    const int q = width > 0 ? height / width : 0;
    const float r = std::clamp(static_cast<float>(q), 1.8f, 99.0f);
    return std::clamp((1.8f - r) * 300.0f, -60.0f, 0.0f);
}

void AdaptiveTool::Start() {
    if (!rect) return;
    const eng::Screen& s = GetWorld().GetService<eng::Screen>();
    rect->SetAnchoredPosition({0, Offset(s.Width(), s.Height())});
}
