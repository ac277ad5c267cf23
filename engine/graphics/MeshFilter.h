#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace eng {

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

}  // namespace eng
