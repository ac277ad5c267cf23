#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIMesh.h"

namespace eng {

// A component that changes the mesh of the graphic on its object after the graphic made it (shadows,
// outlines). Effects run in the order they were added.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

}  // namespace eng
