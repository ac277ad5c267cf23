#pragma once

#include "engine/core/Component.h"

// Keeps a portrait layout whole on any window: screens narrower than the reference keep its width
// (taller screens get more height), wider ones keep its height (the layout sits in the middle).
class CanvasFitTool : public eng::Component {
public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};
