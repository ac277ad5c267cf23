/*
 * Looks up the rectangle and canvas a graphic belongs to, and emits the default mesh of one quad
 * in the graphic's colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::GetRectTransform() const {
    return GameObject().TransformAs<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GameObject().GetComponentInParent<Canvas>();
}

void Graphic::AddRectQuad(UIMesh& mesh, const TexturePtr& texture) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->Rect();
    const Vec2 lo = r.Min(), hi = r.Max();
    mesh.SetTexture(texture);
    // Corners run bottom-left, top-left, top-right, bottom-right. v is 1 at the bottom because it
    // runs down the texture while y runs up.
    const UIVertex quad[4] = {{{lo.x, lo.y}, {0, 1}, color_},
                              {{lo.x, hi.y}, {0, 0}, color_},
                              {{hi.x, hi.y}, {1, 0}, color_},
                              {{hi.x, lo.y}, {1, 1}, color_}};
    mesh.AddQuad(quad);
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    AddRectQuad(mesh);
}

}  // namespace eng
