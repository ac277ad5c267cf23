/*
 * Paints outlines around items that share a Highlight, one group at a time. Render sizes two
 * screen-sized targets, sorts the items by highlight and hands each group to DrawGroup, which
 * draws the silhouette into the mask, turns it into row distances and blends the outline over the
 * target. ScreenRect limits that work to the group's surroundings, and the same rectangle and
 * radius go to both full-screen draws. All groups reuse the two targets and the instance buffer,
 * so one has to be finished before the next begins. Prepare has to run before Render draws
 * anything.
 */
#include "engine/render/OutlinePass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/graphics/Highlight.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ShaderSources.h"

namespace eng {

namespace {
// Apart from units 0 and 1, which MeshPass uses for material textures and the shadow map.
constexpr GLint kMaskUnit = 2;

// Makes the target, or gives an existing one new storage under the same names. Leaves its
// framebuffer bound, which EnsureTargets needs for its status check.
void MakeTarget(const GlFunctions& gl, GLuint& tex, GLuint& fbo, int w, int h) {
    if (!tex) gl.GenTextures(1, &tex);
    gl.BindTexture(GL_TEXTURE_2D, tex);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; without them the texture would count as
    // incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!fbo) gl.GenFramebuffers(1, &fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
}
}  // namespace

OutlinePass::OutlinePass(const GlFunctions& gl, MeshCache& meshes, InstanceBuffer& instances)
    : gl_(gl), meshes_(meshes), instances_(instances) {}

OutlinePass::~OutlinePass() {
    const GLuint fbos[2] = {maskFbo_, rowsFbo_};
    const GLuint texs[2] = {maskTex_, rowsTex_};
    // GL skips zero names, so targets that were never made need no check.
    gl_.DeleteFramebuffers(2, fbos);
    gl_.DeleteTextures(2, texs);
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

bool OutlinePass::Prepare() {
    mask_ = std::make_unique<ShaderProgram>(gl_, "outline mask", shaders::kSilhouetteVertex,
                                            shaders::kSilhouetteFragment);
    rows_ = std::make_unique<ShaderProgram>(gl_, "outline rows", shaders::kFullscreenVertex,
                                            shaders::kOutlineRowsFragment);
    outline_ = std::make_unique<ShaderProgram>(gl_, "outline", shaders::kFullscreenVertex,
                                               shaders::kOutlineFragment);
    maskViewProj_ = mask_->Location("uViewProj");
    rowsMask_ = rows_->Location("uMask");
    rowsRadius_ = rows_->Location("uRadius");
    rowsRect_ = rows_->Location("uRect");
    outRows_ = outline_->Location("uRows");
    outRadius_ = outline_->Location("uRadius");
    outRect_ = outline_->Location("uRect");
    outWidth_ = outline_->Location("uWidth");
    outColor_ = outline_->Location("uColor");
    // A core profile draws nothing without a vertex array bound, even when the draw reads no
    // attributes, as the full-screen ones do.
    gl_.GenVertexArrays(1, &emptyVao_);
    return mask_->Valid() && rows_->Valid() && outline_->Valid();
}

bool OutlinePass::EnsureTargets(int width, int height) {
    // The result is remembered with the size, so a failure is logged once and not tried again
    // until the size changes.
    if (width == width_ && height == height_) return targetsOk_;
    width_ = width;
    height_ = height;
    MakeTarget(gl_, maskTex_, maskFbo_, width, height);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    MakeTarget(gl_, rowsTex_, rowsFbo_, width, height);
    ok = ok && gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) Log::Error("renderer: outline targets are incomplete; highlights draw no outline");
    targetsOk_ = ok;
    return ok;
}

// Projects the eight corners of each item's bounds and takes the box around them in pixels,
// widened by `pad` and cut to the screen. False when nothing of it is on the screen.
bool OutlinePass::ScreenRect(const std::vector<const DrawItem*>& items, const RenderView& view, int pad,
                             Rect& out) {
    // Inside out at the start, so the first corner projected sets both ends.
    Vec2 lo(1e9f), hi(-1e9f);
    bool behind = false;
    for (const DrawItem* item : items) {
        const GpuMesh* mesh = meshes_.Get(*item->mesh);
        const Mat4 m = view.viewProj * item->model;
        // Each bit of `c` picks the near or far end of one axis: 5 is max x, min y, max z.
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner((c & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                              (c & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                              (c & 4) ? mesh->boundsMax.z : mesh->boundsMin.z);
            const Vec4 clip = m * Vec4(corner, 1);
            // At or behind the camera plane the division by w would blow up or mirror the point.
            if (clip.w <= 1e-4f) {
                behind = true;
                continue;
            }
            const Vec2 ndc = Vec2(clip) / clip.w;
            // From -1..1 to pixels: on a screen 800 wide, x = 0.5 becomes 0.75 * 800 = 600.
            const Vec2 px((ndc.x * 0.5f + 0.5f) * view.width, (ndc.y * 0.5f + 0.5f) * view.height);
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
    }
    if (behind) {
        // Crosses the camera plane: the projected box says nothing, use the whole screen.
        lo = Vec2(0);
        hi = Vec2(view.width, view.height);
    }
    out.x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - pad);
    out.y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - pad);
    out.x1 = std::min(view.width - 1, static_cast<int>(std::ceil(hi.x)) + pad);
    out.y1 = std::min(view.height - 1, static_cast<int>(std::ceil(hi.y)) + pad);
    // A box wholly left of the screen, say hi.x = -20 with pad 6, ends with x1 = -14 below x0 = 0.
    return out.x0 <= out.x1 && out.y0 <= out.y1;
}

void OutlinePass::Render(const std::vector<const DrawItem*>& items, const RenderView& view, GLuint target) {
    // Prepare makes all three programs together, so a null mask_ stands for all of them.
    if (items.empty() || !mask_ || !mask_->Valid() || !rows_->Valid() || !outline_->Valid()) return;
    if (!EnsureTargets(view.width, view.height)) {
        // EnsureTargets may have left one of its own framebuffers bound.
        gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
    sorted_ = items;
    // Sorting by address only brings equal highlights together; the order among groups means
    // nothing. Stable, so items keep their order within a group.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->highlight < b->highlight; });
    for (size_t i = 0; i < sorted_.size();) {
        group_.clear();
        const Highlight* h = sorted_[i]->highlight;
        // Moves `i` on for the outer loop too: highlights A, A, B give a group of two, then one of
        // one.
        for (; i < sorted_.size() && sorted_[i]->highlight == h; ++i) group_.push_back(sorted_[i]);
        DrawGroup(group_, view, target);
    }
    // DrawGroup leaves scissor and blending on, depth test and culling off; whatever draws next
    // gets the usual state back.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Enable(GL_CULL_FACE);
    gl_.ActiveTexture(GL_TEXTURE0);
}

void OutlinePass::DrawGroup(const std::vector<const DrawItem*>& group, const RenderView& view,
                            GLuint target) {
    const Highlight& h = *group.front()->highlight;
    const float width = std::clamp(h.outlineWidth, 0.0f, kMaxWidth);
    if (width <= 0 || h.outlineColor.a <= 0) return;
    // One pixel more than the width rounded up: width 2.5 gives radius 4, and the rectangle is
    // padded by 6.
    const int radius = static_cast<int>(std::ceil(width)) + 1;
    Rect r;
    if (!ScreenRect(group, view, radius + 2, r)) return;

    // 1. Silhouette into the mask, inside the rectangle only.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, maskFbo_);
    gl_.Viewport(0, 0, view.width, view.height);
    gl_.Enable(GL_SCISSOR_TEST);
    // The corners are inclusive, hence the + 1: x 4 to 9 is 6 pixels. The scissor confines the
    // clear as well and stays on for both full-screen draws.
    gl_.Scissor(r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // No depth test, so covered parts still count; no culling, so faces fill the mask from either
    // side.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    batches_.Build(group, true);
    // Replaces the instances of the group before, whose draws have already been issued.
    instances_.Upload(batches_.Instances());
    mask_->Use();
    gl_.UniformMatrix4fv(maskViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    for (const DrawRun& run : batches_.Runs()) {
        const GpuMesh* mesh = meshes_.Get(*run.first->mesh);
        if (!mesh || mesh->indexCount == 0) continue;
        gl_.BindVertexArray(mesh->vao);
        instances_.Bind(run.firstInstance);
        gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }

    // 2. Distance along each row.
    gl_.BindVertexArray(emptyVao_);
    // A second target, because a shader must not read the texture it is drawing into.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, rowsFbo_);
    gl_.ActiveTexture(GL_TEXTURE0 + kMaskUnit);
    gl_.BindTexture(GL_TEXTURE_2D, maskTex_);
    rows_->Use();
    gl_.Uniform1i(rowsMask_, kMaskUnit);
    gl_.Uniform1i(rowsRadius_, radius);
    gl_.Uniform4i(rowsRect_, r.x0, r.y0, r.x1, r.y1);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);

    // 3. The outline itself, blended over the scene.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
    // The mask's unit is still the active one, so the row distances take the mask's place there.
    gl_.BindTexture(GL_TEXTURE_2D, rowsTex_);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    outline_->Use();
    gl_.Uniform1i(outRows_, kMaskUnit);
    gl_.Uniform1i(outRadius_, radius);
    gl_.Uniform4i(outRect_, r.x0, r.y0, r.x1, r.y1);
    gl_.Uniform1f(outWidth_, width);
    gl_.Uniform4f(outColor_, h.outlineColor.r, h.outlineColor.g, h.outlineColor.b, h.outlineColor.a);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    // The two full-screen draws; the silhouette runs were counted in their loop.
    drawCalls_ += 2;
    gl_.BindVertexArray(0);
}

}  // namespace eng
