#pragma once

#include <cstdint>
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
// (by more than a fraction of a texel), and only around the casters that moved while the rest keep
// the map's fit.
// There are two maps, drawn in turn, and a frame looks up the one drawn the frame before: a software
// rasteriser (llvmpipe) waits for every queued frame to be rasterised before it samples a texture it is
// still drawing, so a map drawn and looked up in the same frame stops the driver once per redraw. A
// moving caster's shadow trails it by one frame; once it stops, both maps hold the same.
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
    // Texels of the map drawn since the counters were reset.
    int64_t TexelsDrawn() const { return texelsDrawn_; }
    void ResetCounters() {
        drawCalls_ = 0;
        texelsDrawn_ = 0;
    }

private:
    // Brings the target map up to date as Gather asked; returns what it holds.
    ShadowInfo DrawTarget();
    bool FitLight(const Vec3& direction, Mat4& lightViewProj, float& worldTexel) const;
    // The casters that moved since the map was drawn (into moved_).
    void FindMoved();
    // The map texels the moved casters' old and new shadows cover (into dirty_); false when that is
    // most of the map.
    bool DirtyRect();
    void AddCaster(const Mat4& model, const Vec3& lo, const Vec3& hi);
    // Widens lo..hi (the map's clip space) by a caster box drawn into the target map.
    void AddToBounds(const Mat4& model, Vec2& lo, Vec2& hi) const;
    // The casters a partial redraw needs: those whose boxes reach into dirty_ (into drawn_).
    void KeepCastersInDirtyRect();

    const GlFunctions& gl_;
    MeshCache& meshes_;
    InstanceBuffer instances_;  // its own: filled before the scene's instances, drawn after
    int size_;
    // One of the two maps, with what it holds: the casters and light as drawn into it.
    struct Map {
        GLuint depth = 0, fbo = 0;
        std::vector<InstanceData> previous;
        Vec3 previousLight{0};
        ShadowInfo last;
        Mat4 lightViewProj{1};
        float worldTexel = 0;  // of the map as drawn
    };
    bool MakeMap(Map& m);
    Map maps_[2];
    int target_ = 0;  // the map brought up to date this frame; the other one is looked up
    Map& Target() { return maps_[target_]; }
    bool complete_ = false;
    std::unique_ptr<ShaderProgram> program_;
    GLint viewProj_ = -1;
    MeshPtr proxy_;  // the unit box every caster is drawn as
    std::vector<InstanceData> casters_;
    std::vector<InstanceData> drawn_;  // of casters_, those a partial redraw draws
    size_t drawnCount_ = 0;            // instances uploaded for Render
    bool pending_ = false;             // Gather uploaded casters that Render has not drawn
    bool partial_ = false;             // ... and only dirty_ is drawn again
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels, x1 and y1 past the end
    };
    Rect dirty_;
    std::vector<size_t> moved_;
    int drawCalls_ = 0;
    int64_t texelsDrawn_ = 0;
};

}  // namespace eng
