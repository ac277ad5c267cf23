/*
 * Projects a world point through the main camera to the screen, converts it into the parent's
 * local space and sets the band's height from it. Place runs at start and on each update, and it
 * leaves the band where it was when a needed object is missing or the conversion fails.
 */
#include "game/ui/BelowWorldItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

void BelowWorldItem::Place() {
    auto* rt = GameObject().TransformAs<eng::RectTransform>();
    const eng::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    const eng::Camera* main = eng::Camera::Main();
    const eng::Canvas* canvas =
        canvas_.Get(GetWorld(), [this] { return GameObject().GetComponentInParent<eng::Canvas>(); });
    if (!rt || !parent || !main || !canvas) return;
    const eng::Vec3 s = main->WorldToScreenPoint(point);
    eng::Vec2 local;
    if (!eng::RectUtility::ScreenPointToLocalPointInRectangle(*parent, {s.x, s.y}, canvas->EventCamera(),
                                                              local))
        return;
    // Local coordinates count from the parent's pivot, anchored ones here from its bottom edge.
    // With a parent 2000 high, pivot 0.5 and local y -300, the point is 700 above the bottom.
    const float aboveBottom = local.y + parent->Pivot().y * parent->Size().y;
    // The pivot is on the band's top edge, so a top equal to its own height puts its lower edge
    // exactly on the parent's bottom.
    const float top = std::max(rt->Size().y, aboveBottom - gap);
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, top});
}
