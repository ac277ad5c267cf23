#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

// The 3D counterpart of LocalizationImage: a face with words painted on it (the gift tile's), one mesh
// per language over the same atlas, following a language change on the next frame.
class LocalizationMesh : public eng::Component {
public:
    std::string key;  // the language last applied
    eng::MeshPtr zh;
    eng::MeshPtr en;

    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override;

private:
    void Apply();
};
