#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawBatches.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class InstanceBuffer;
class MeshCache;

// The outline effect. For each Highlight: its renderers' silhouette goes into a mask (whole, even where
// other objects cover it), then a two-pass distance transform over the mask's screen rectangle paints
// every pixel within outlineWidth of the silhouette, outside it, in outlineColor with a soft outer
// pixel. Drawn over the camera's scene without depth test, so the outline stays readable in a heap.
class OutlinePass {
public:
    static constexpr float kMaxWidth = 32.0f;

    OutlinePass(const GlFunctions& gl, MeshCache& meshes, InstanceBuffer& instances);
    ~OutlinePass();
    OutlinePass(const OutlinePass&) = delete;
    OutlinePass& operator=(const OutlinePass&) = delete;

    bool Prepare();
    // `items`: the camera's visible items that have a highlight. Leaves `target` bound.
    void Render(const std::vector<const DrawItem*>& items, const RenderView& view, GLuint target);
    int DrawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Rect {
        int x0, y0, x1, y1;  // inclusive
    };
    bool ScreenRect(const std::vector<const DrawItem*>& items, const RenderView& view, int pad, Rect& out);
    bool EnsureTargets(int width, int height);
    void DrawGroup(const std::vector<const DrawItem*>& group, const RenderView& view, GLuint target);

    const GlFunctions& gl_;
    MeshCache& meshes_;
    InstanceBuffer& instances_;
    std::unique_ptr<ShaderProgram> mask_, rows_, outline_;
    GLint maskViewProj_ = -1;
    GLint rowsMask_ = -1, rowsRadius_ = -1, rowsRect_ = -1;
    GLint outRows_ = -1, outRadius_ = -1, outRect_ = -1, outWidth_ = -1, outColor_ = -1;
    GLuint maskTex_ = 0, rowsTex_ = 0, maskFbo_ = 0, rowsFbo_ = 0, emptyVao_ = 0;
    int width_ = 0, height_ = 0;
    bool targetsOk_ = false;
    std::vector<const DrawItem*> sorted_, group_;
    DrawBatches batches_;
    int drawCalls_ = 0;
};

}  // namespace eng
