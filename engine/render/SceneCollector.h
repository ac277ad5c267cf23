#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace eng {

class Camera;
class Highlight;
class MeshFilter;
class MeshRenderer;
class RenderRegistry;
class SceneObject;
class Transform;
class World;

// One mesh renderer to draw this frame. The pointers refer into the world and stay valid until the
// world next steps.
struct DrawItem {
    const MeshPtr* mesh = nullptr;  // what is drawn: a uv variant's shape when shapes are shared
    Vec4 uvRect{0, 0, 1, 1};        // offset (xy) and scale (zw) of the mesh's uvs
    const Material* material = nullptr;
    Mat4 model{1};
    glm::mat3 normal{1};
    int layer = 0;
    const Highlight* highlight = nullptr;  // the nearest enabled Highlight on the object or above it
    bool castShadows = true;
    float viewDepth = 0;  // distance of the bounds' centre along the current camera's view
};

struct SceneLight {
    bool present = false;
    Vec3 direction{0, -1, 0};  // where the light travels, unit
    Vec3 color{1};             // colour times intensity
    Vec3 ambient{0.45f, 0.45f, 0.5f};
};

// One camera's view of the frame.
struct RenderView {
    Mat4 view{1};
    Mat4 viewProj{1};
    Vec3 position{0};
    uint32_t cullingMask = 0xffffffffu;
    int width = 1;
    int height = 1;
    bool Sees(int layer) const { return (cullingMask >> static_cast<uint32_t>(layer)) & 1u; }
};

// The shadow map of the frame, if one was drawn.
struct ShadowInfo {
    bool on = false;
    Mat4 matrix{1};  // world to shadow-map texture space (xy and depth in 0..1)
    unsigned texture = 0;
    float texel = 0;         // one texel in texture space
    float normalOffset = 0;  // world units to push the lookup off the surface
};

// What a frame draws: the renderers, the light and the cameras in drawing order.
struct SceneFrame {
    std::vector<DrawItem> items;
    SceneLight light;
    std::vector<const Camera*> cameras;
};

// Gathers what the renderer needs from a world. A renderer draws when it is enabled on an active object
// and its object has an enabled MeshFilter with a mesh and the renderer has a material; the nearest
// enabled Highlight on the object or above it outlines it. The first enabled Light lights the scene;
// with none, a soft light from above stands in.
//
// The renderers come from the world's RenderRegistry, in the order they were switched on; which of them
// draw, with which filter and highlight, is kept until the registry or the world's structure changes
// (both have versions); meshes, materials and poses are read every frame, a pose's normal matrix worked
// out again only when the pose changed. Walk (the draw path before the registry, kept as a benchmark's
// baseline) visits every object depth-first instead. shareShapes: a uv variant (Mesh::UvVariant) is collected
// as its shape with its rectangle, so all variants of one shape batch together; off, each variant is a mesh
// of its own.
class SceneCollector {
public:
    void Collect(World& world, SceneFrame& frame, bool shareShapes = true);
    void Walk(World& world, SceneFrame& frame, bool shareShapes) const;

private:
    // A renderer that draws while the structure stays put, with the pose it had last frame and that
    // pose's normal matrix: a heap at rest inverts no matrix.
    struct Source {
        const MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        const Highlight* highlight = nullptr;
        const SceneObject* object = nullptr;
        const Transform* transform = nullptr;
        Mat4 model{0};
        glm::mat3 normal{0};
        bool posed = false;
    };
    void Rebuild(const RenderRegistry& registry);
    void Visit(const SceneObject& obj, const Highlight* highlight, SceneFrame& frame, bool shareShapes) const;
    void Finish(World& world, SceneFrame& frame) const;
    const Highlight* NearestHighlight(const SceneObject& obj) const;

    std::vector<const Highlight*> highlights_;
    std::vector<Source> sources_;
    const World* world_ = nullptr;
    uint64_t structure_ = 0, registry_ = 0;
};

}  // namespace eng
