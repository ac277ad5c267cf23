/*
 * Rebuilds a graphic's mesh as tinted, shifted copies followed by the unchanged original, which
 * goes last so that it lies on top.
 */
#include "engine/ui/Shadow.h"

namespace eng {

void Shadow::AddCopiesUnder(UIMesh& mesh, const Vec2* offsets, int count) const {
    if (mesh.vertices.empty()) return;
    // Clearing the mesh would otherwise lose the vertices that the copies are made from.
    const UIMesh original = mesh;
    mesh.Clear();
    const Color tint = effectColor;
    const bool graphicAlpha = useGraphicAlpha;
    auto colour = [tint, graphicAlpha](const Color& c) {
        Color out = tint;
        if (graphicAlpha) out.a *= c.a;
        return out;
    };
    for (int i = 0; i < count; ++i) mesh.AppendCopy(original, offsets[i], colour);
    mesh.AppendCopy(original, Vec2(0), [](const Color& c) { return c; });
}

void Shadow::ModifyMesh(UIMesh& mesh) {
    AddCopiesUnder(mesh, &effectDistance, 1);
}

}  // namespace eng
