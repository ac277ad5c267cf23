#pragma once

#include "engine/core/Component.h"
#include "engine/core/TreeLookup.h"

namespace eng {
class Canvas;
class CanvasScaler;
}  // namespace eng

// Keeps a portrait layout whole on any window: screens narrower than the reference keep its width
// (taller screens get more height), wider ones keep its height (the layout sits in the middle).
// With canvasUnitsPerWorldUnit set, it also sizes the canvas camera's view so that one world unit of
// the interface covers that many canvas units whatever the screen's shape.
class CanvasFitTool : public eng::Component {
public:
    float canvasUnitsPerWorldUnit = 0;  // 0: the camera is left as it is

    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();

private:
    eng::TreeLookup<eng::CanvasScaler> scaler_;
    eng::TreeLookup<eng::Canvas> canvas_;
};
