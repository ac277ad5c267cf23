#pragma once

#include <memory>
#include <vector>

#include "engine/render/GlFunctions.h"
#include "engine/render/SceneCollector.h"

namespace eng {

class DrawList2D;
class InstanceBuffer;
class InterfacePass;
class MeshCache;
class MeshPass;
class OutlinePass;
class ShadowPass;
class TextureCache;
class World;

struct RenderSettings {
    bool shadows = true;
    int shadowMapSize = 1024;
    // Draws the way the renderer did before batching (the scene walked and every canvas command drawn
    // as it comes): a benchmark's reference on the same frames, never used by the game.
    bool baseline = false;
};

struct RenderStats {
    int cameras = 0;
    int items = 0;      // mesh renderers drawn by at least one camera
    int drawCalls = 0;  // every draw call of the frame
    size_t meshesOnGpu = 0;
    size_t texturesOnGpu = 0;
};

// Draws a World into the bound framebuffer at the size of the world's Screen: every enabled camera in
// ascending depth (clearing colour and depth, or depth only), its visible mesh renderers opaque first
// then transparent back to front, the highlight outlines, and last the interface list. What an opaque
// interface over the whole screen hides is not drawn.
//
// Colours are display values (what a colour picker shows): unlit surfaces and the interface show them
// as they are; lit surfaces are lit in roughly linear space (squared in, square root out). The light's
// colour and the ambient are linear factors. Interface alpha is straight, not premultiplied.
//
// Needs a current GL 3.3 core or GL ES 3.0 context with the functions loaded; must be destroyed while
// that context is still current (it owns GPU objects). Winding: triangles whose cross(v1-v0, v2-v0)
// points out of the surface are the front; the left-handed projection makes them clockwise on screen.
class Renderer {
public:
    explicit Renderer(const GlFunctions& gl, RenderSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Every shader compiled and linked (failures are logged; what they draw is skipped). The scene's
    // shaders are compiled by the first frame that draws the scene, or by this.
    bool Ready();
    void Render(World& world, const DrawList2D* ui = nullptr);

    const RenderStats& Stats() const { return stats_; }
    RenderSettings& Settings() { return settings_; }

private:
    // The camera's view and what it sees, sorted and handed to the mesh pass.
    void GatherCamera(const Camera& camera, int width, int height, RenderView& view);
    void DrawCamera(const Camera& camera, const RenderView& view, const ShadowInfo& shadow, GLuint target,
                    bool onePixel);
    void SetBaseState(int width, int height);
    void PrepareScene();

    const GlFunctions& gl_;
    RenderSettings settings_;
    std::unique_ptr<InstanceBuffer> instances_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ShadowPass> shadowPass_;
    std::unique_ptr<OutlinePass> outlinePass_;
    std::unique_ptr<InterfacePass> interfacePass_;
    SceneCollector collector_;
    SceneFrame frame_;
    struct OpaqueKey {
        const Material* material;
        const Mesh* mesh;
        float depth;
        const DrawItem* item;
    };
    std::vector<OpaqueKey> opaqueKeys_;
    std::vector<const DrawItem*> opaque_, transparent_, highlighted_;
    std::vector<uint8_t> drawn_;
    RenderStats stats_;
    bool uiReady_ = false;
    bool scenePrepared_ = false;
    bool sceneReady_ = false;
    bool warm_ = false;    // the scene has been drawn once (its shaders are compiled)
    uint64_t frames_ = 0;  // frames rendered
};

}  // namespace eng
