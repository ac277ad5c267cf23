/*
 * Mirrors effectDistance into its four sign combinations and passes them to AddCopiesUnder.
 */
#include "engine/ui/Outline.h"

namespace eng {

void Outline::ModifyMesh(UIMesh& mesh) {
    const Vec2 d = effectDistance;
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopiesUnder(mesh, offsets, 4);
}

}  // namespace eng
