#pragma once

#include "engine/core/Component.h"

namespace eng {

// Settings for a whole subtree: its alpha multiplies the alpha of every graphic below (groups nest by
// multiplying), interactable=false turns off every button below, blocksRaycasts=false makes every
// graphic below invisible to the pointer.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    bool BlocksInteraction() const override { return Enabled() && !interactable; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);

private:
    float alpha_ = 1;
};

}  // namespace eng
