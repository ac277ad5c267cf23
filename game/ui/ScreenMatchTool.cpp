/*
 * Fit derives the camera setup from the screen's height-to-width ratio and remembers the size it
 * used; Update compares against that size and refits only after a change.
 */
#include "game/ui/ScreenMatchTool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

void ScreenMatchTool::Start() {
    camera = GameObject().GetComponentInChildren<eng::Camera>(true);
    Fit();
}

void ScreenMatchTool::Update() {
    const eng::Screen& s = GetWorld().GetService<eng::Screen>();
    if (s.Width() != fittedWidth_ || s.Height() != fittedHeight_) Fit();
}

void ScreenMatchTool::Fit() {
    const eng::Screen& s = GetWorld().GetService<eng::Screen>();
    fittedWidth_ = s.Width();
    fittedHeight_ = s.Height();
    height = static_cast<float>(s.Height());
    width = static_cast<float>(s.Width());
    ratio = height / width;
    float fov;
    // A ratio of 2.4 gives a field of view of 37.2 and z = -3.1; below 2 both values are fixed.
    if (ratio >= 2) {
        fov = ratio * 15.5f;
        cameraPos.z = (31 - fov) * 0.5f;
    } else {
        cameraPos.z = 0.7f;
        fov = 31;
    }
    if (camera) camera->fieldOfView = fov;
    GetTransform().SetPosition(cameraPos);
}
