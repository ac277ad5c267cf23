#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace eng {

// Draws a copy of the graphic under it, moved by effectDistance (canvas units) in effectColor. With
// useGraphicAlpha the copy's alpha is also multiplied by the graphic's, so it fades with it.
class Shadow : public MeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) override;

protected:
    // Puts copies at each offset under the original.
    void AddCopiesUnder(UIMesh& mesh, const Vec2* offsets, int count) const;
};

}  // namespace eng
