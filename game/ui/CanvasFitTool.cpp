#include "game/ui/CanvasFitTool.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"

void CanvasFitTool::Fit() {
    auto* scaler = GetComponent<eng::CanvasScaler>();
    if (!scaler) return;
    const eng::Screen& s = GetWorld().GetService<eng::Screen>();
    const eng::Vec2 ref = scaler->referenceResolution;
    const bool wider = static_cast<float>(s.Width()) * ref.y > static_cast<float>(s.Height()) * ref.x;
    scaler->matchWidthOrHeight = wider ? 1.0f : 0.0f;
}
