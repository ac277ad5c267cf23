/*
 * Refits the rectangle on every update, so it follows changes of the camera or the screen. Fit
 * projects the area's corners to the screen, converts them to the parent's local space and takes
 * the box around them.
 */
#include "game/ui/WorldAreaItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

void WorldAreaItem::Fit() {
    auto* rt = GameObject().TransformAs<eng::RectTransform>();
    const eng::Camera* main = eng::Camera::Main();
    const eng::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    const eng::Canvas* canvas =
        canvas_.Get(GetWorld(), [this] { return GameObject().GetComponentInParent<eng::Canvas>(); });
    if (!rt || !main || !parent || !canvas) return;
    // Starts inverted, so the first corner sets both bounds.
    eng::Vec2 lo(1e30f), hi(-1e30f);
    for (const eng::Vec3 corner :
         {min, max, eng::Vec3(min.x, min.y, max.z), eng::Vec3(max.x, min.y, min.z)}) {
        const eng::Vec3 s = main->WorldToScreenPoint(corner);
        eng::Vec2 local;
        // If a corner cannot be converted, the rectangle keeps its previous place, because nothing
        // has been written yet.
        if (!eng::RectUtility::ScreenPointToLocalPointInRectangle(*parent, {s.x, s.y}, canvas->EventCamera(),
                                                                  local))
            return;
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    // Anchored at the parent's centre: local points of the parent are offsets from its pivot.
    const eng::Vec2 pivotOffset = (eng::Vec2(0.5f) - parent->Pivot()) * parent->Size();
    rt->SetAnchors(eng::Vec2(0.5f), eng::Vec2(0.5f));
    rt->SetPivot(eng::Vec2(0.5f));
    rt->SetSizeDelta(hi - lo);
    rt->SetAnchoredPosition((lo + hi) * 0.5f - pivotOffset);
}
