/*
 * Picks on each update whether the canvas scales by width or by height, then derives the camera's
 * view height from the resulting scale. The scaler has to be set first, since ComputeScale is
 * asked afterwards.
 */
#include "game/ui/CanvasFitTool.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

void CanvasFitTool::Fit() {
    auto* scaler = scaler_.Get(GetWorld(), [this] { return GetComponent<eng::CanvasScaler>(); });
    if (!scaler) return;
    const eng::Screen& s = GetWorld().GetService<eng::Screen>();
    const eng::Vec2 ref = scaler->referenceResolution;
    // Compares the two aspect ratios by cross-multiplying, which needs no division and so no check
    // for a zero height. Against a 1080 by 1920 reference, a 1200 by 1920 window is wider and
    // matches height.
    const bool wider = static_cast<float>(s.Width()) * ref.y > static_cast<float>(s.Height()) * ref.x;
    scaler->matchWidthOrHeight = wider ? 1.0f : 0.0f;
    auto* canvas = canvas_.Get(GetWorld(), [this] { return GetComponent<eng::Canvas>(); });
    eng::Camera* cam = canvas ? canvas->GetCamera() : nullptr;
    if (canvasUnitsPerWorldUnit <= 0 || !cam || !cam->orthographic || s.Height() <= 0) return;
    const float scale = scaler->ComputeScale(static_cast<float>(s.Width()), static_cast<float>(s.Height()));
    if (scale <= 0) return;
    // The orthographic size is half the view's height, hence the 2: 1920 pixels at scale 1 with
    // 100 canvas units to a world unit give 9.6.
    cam->orthographicSize = static_cast<float>(s.Height()) / scale / (2 * canvasUnitsPerWorldUnit);
}
