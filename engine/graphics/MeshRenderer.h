#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace eng {

// Draws the mesh of the MeshFilter on its object with one material, while enabled and active.
class MeshRenderer : public Component {
public:
    // Joins the World's RenderRegistry while switched on.
    void OnEnable() override;
    void OnDisable() override;
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }

private:
    MaterialPtr material_;
    bool castShadows_ = true;
};

}  // namespace eng
