#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/DrawBatches.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class MeshCache;
class TextureCache;

// Draws mesh renderers with their materials: colour times texture, unlit or lit by the directional light
// (wrapped diffuse, ambient, a soft specular, the shadow map), opaque or alpha blended. Items come in the
// order to draw; neighbours sharing mesh and material go out as one instanced draw.
class MeshPass {
public:
    MeshPass(const GlFunctions& gl, MeshCache& meshes, TextureCache& textures);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Builds every shader variant up front; false when one fails (its draws are then skipped).
    bool Prepare();
    // Groups the opaque or the transparent items, in the order to draw, and hands their instances to the
    // driver (before any of the frame's draws, see InterfacePass::Upload).
    void Gather(const std::vector<const DrawItem*>& ordered, bool transparent);
    // Draws what the last Gather of that kind took.
    void Draw(const RenderView& view, const SceneLight& light, const ShadowInfo& shadow, bool transparent);
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    // kVertexTexel: the texture is looked up per vertex (a mesh whose triangles each sample one point),
    // its colour without alpha (opaque surfaces).
    enum Variant {
        kLit = 1,
        kCutout = 2,
        kShadows = 4,
        kTextured = 8,
        kVertexTexel = 16,
        kVariantCount = 32
    };
    struct Program {
        std::unique_ptr<ShaderProgram> shader;
        GLint viewProj = -1, color = -1, texture = -1, lightDir = -1, lightColor = -1, ambient = -1,
              cameraPos = -1, specular = -1, shadowMatrix = -1, shadowOffset = -1, shadowMap = -1,
              shadowTexel = -1;
        unsigned stamp = 0;  // the Draw call whose per-view uniforms it holds
    };
    Program* Get(int variant);
    // Drawn with a shader that can discard fragments (a texture with holes, looked up per fragment).
    bool Discards(const DrawItem& item);
    void SetViewUniforms(Program& p, const RenderView& view, const SceneLight& light,
                         const ShadowInfo& shadow);

    // The opaque items and the transparent ones: each kind its own instances, all filled before drawing.
    struct Layer {
        explicit Layer(const GlFunctions& gl) : instances(gl) {}
        DrawBatches batches;
        InstanceBuffer instances;
    };

    const GlFunctions& gl_;
    MeshCache& meshes_;
    TextureCache& textures_;
    std::array<Layer, 2> layers_;
    std::array<Program, kVariantCount> programs_;
    unsigned stamp_ = 0;
    int drawCalls_ = 0;
};

}  // namespace eng
