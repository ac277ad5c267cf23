#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"

namespace eng {
class RectTransform;
}

// The tutorial's full-screen mask: draws a frame around a cut-out rectangle and catches every touch
// except those inside the cut-out, which pass to the control beneath.
class GuideMask : public eng::Graphic, public eng::RaycastFilter {
public:
    eng::RectTransform* _target = nullptr;
    eng::Vec3 _targetMin{0};
    eng::Vec3 _targetMax{0};
    bool _canRefresh = false;
    eng::RectTransform* _cacheTrans = nullptr;

    void Awake() override;
    // The cut-out follows its target while it moves.
    void Update() override;

    void SetTarget(eng::RectTransform* target);
    void PopulateMesh(eng::UIMesh& mesh) override;
    bool IsRaycastLocationValid(const eng::Vec2& screenPoint, const eng::Camera* camera) const override;

private:
    void Refresh();
};
