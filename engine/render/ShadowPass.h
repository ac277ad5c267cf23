#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class MeshCache;

// The directional light's shadow map: depth of the shadow casters seen along the light, fitted to the
// casters' bounds each frame (snapped to a coarse grid so moving tiles do not make the edges crawl).
// Each caster stands in as its mesh's bounding box (or the mesh's own shadow boxes), all in one
// instanced draw: the scene is boxes
// (tiles, walls), a soft shadow hides the rounded corners, and on a software rasteriser the full meshes
// would double the vertex work of the frame. The map is redrawn only when the light or a caster moved
// (by more than a fraction of a texel).
// A large flat receiver such as a table shadows nothing worth the map's resolution: give it
// SetCastShadows(false) and the map hugs the tiles.
class ShadowPass {
public:
    ShadowPass(const GlFunctions& gl, MeshCache& meshes, int size);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Prepare();
    // Gathers the frame's casters and, when the map must be redrawn, hands their boxes to the driver
    // (before any of the frame's draws, see InterfacePass::Upload).
    void Gather(const SceneFrame& frame);
    // Draws the map if Gather asked for it; the result is off when nothing casts or the map could not
    // be made.
    ShadowInfo Render();
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    bool FitLight(const Vec3& direction, Mat4& lightViewProj, float& worldTexel) const;
    bool Unchanged(const Vec3& direction) const;
    void AddCaster(const Mat4& model, const Vec3& lo, const Vec3& hi);

    const GlFunctions& gl_;
    MeshCache& meshes_;
    InstanceBuffer instances_;  // its own: filled before the scene's instances, drawn after
    int size_;
    GLuint depth_ = 0;
    GLuint fbo_ = 0;
    bool complete_ = false;
    std::unique_ptr<ShaderProgram> program_;
    GLint viewProj_ = -1;
    MeshPtr proxy_;  // the unit box every caster is drawn as
    std::vector<InstanceData> casters_;
    std::vector<InstanceData> previous_;
    Vec3 previousLight_{0};
    ShadowInfo last_;
    Mat4 lightViewProj_{1};
    bool pending_ = false;  // Gather uploaded casters that Render has not drawn
    float worldTexel_ = 0;  // of the map as drawn
    int drawCalls_ = 0;
};

}  // namespace eng
