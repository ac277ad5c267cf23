#include "engine/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/MeshCache.h"
#include "engine/render/ShaderSources.h"

namespace eng {

namespace {
constexpr float kSnap = 0.5f;  // world units the fitted bounds snap to
// How far (in map texels) a caster's corners may move before the map is redrawn: a quarter of a texel
// never shows, and an awake heap that only trembles keeps its map.
constexpr float kStillTexels = 0.25f;
}  // namespace

ShadowPass::ShadowPass(const GlFunctions& gl, MeshCache& meshes, int size)
    : gl_(gl), meshes_(meshes), instances_(gl), size_(std::clamp(size, 64, 4096)) {}

ShadowPass::~ShadowPass() {
    for (Map& m : maps_) {
        if (m.fbo) gl_.DeleteFramebuffers(1, &m.fbo);
        if (m.depth) gl_.DeleteTextures(1, &m.depth);
    }
}

bool ShadowPass::Prepare() {
    proxy_ = Mesh::Box("shadow proxy", {1, 1, 1});
    program_ = std::make_unique<ShaderProgram>(gl_, "shadow", shaders::kSilhouetteVertex,
                                               shaders::kSilhouetteFragment);
    viewProj_ = program_->Location("uViewProj");
    complete_ = MakeMap(maps_[0]) && MakeMap(maps_[1]);
    if (!complete_) Log::Error("renderer: the shadow map framebuffer is incomplete; drawing without shadows");
    return program_->Valid();
}

bool ShadowPass::MakeMap(Map& m) {
    gl_.GenTextures(1, &m.depth);
    gl_.BindTexture(GL_TEXTURE_2D, m.depth);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl_.GenFramebuffers(1, &m.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.depth, 0);
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

bool ShadowPass::FitLight(const Vec3& dir, Mat4& lightViewProj, float& worldTexel) const {
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const InstanceData& c : casters_) {
        const Mat4 toLight = lightView * c.model;
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
            const Vec3 p(toLight * Vec4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (!(lo.x <= hi.x) || !std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return false;
    // Square, snapped extents: the texel size stays put while the heap shifts a little.
    const float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / kSnap + 1) * kSnap;
    const Vec2 centre = glm::floor(Vec2(lo.x + hi.x, lo.y + hi.y) * 0.5f / kSnap + 0.5f) * kSnap;
    const float half = extent * 0.5f;
    const float depthPad = 0.05f * (hi.z - lo.z) + 0.05f;
    const Mat4 proj = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                      lo.z - depthPad, hi.z + depthPad);
    lightViewProj = proj * lightView;
    worldTexel = extent / static_cast<float>(size_);
    return true;
}

void ShadowPass::AddCaster(const Mat4& model, const Vec3& lo, const Vec3& hi) {
    const Vec3 size = glm::max(hi - lo, Vec3(1e-4f));
    const Vec3 centre = (lo + hi) * 0.5f;
    InstanceData& c = casters_.emplace_back();
    c.model = glm::scale(glm::translate(model, centre), size);
}

void ShadowPass::FindMoved() {
    moved_.clear();
    // Against the map as drawn, not last frame: a heap creeping a little each frame is redrawn once the
    // creep adds up. A corner of a caster box is its translation plus half of each axis column.
    const float tolerance = kStillTexels * Target().worldTexel;
    for (size_t i = 0; i < casters_.size(); ++i) {
        const Mat4 d = casters_[i].model - Target().previous[i].model;
        const float moved =
            glm::length(Vec3(d[3])) +
            0.5f * (glm::length(Vec3(d[0])) + glm::length(Vec3(d[1])) + glm::length(Vec3(d[2])));
        if (!(moved <= tolerance)) moved_.push_back(i);
    }
}

void ShadowPass::AddToBounds(const Mat4& model, Vec2& lo, Vec2& hi) const {
    const Mat4 toMap = maps_[target_].lightViewProj * model;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
        const Vec2 p(toMap * Vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

void ShadowPass::KeepCastersInDirtyRect() {
    // The rect in clip space: a caster whose shadow box misses it draws nothing under the scissor, but
    // the driver would shade and set up all its triangles.
    const float size = static_cast<float>(size_);
    const Vec2 rectLo = Vec2(dirty_.x0, dirty_.y0) / size * 2.0f - 1.0f;
    const Vec2 rectHi = Vec2(dirty_.x1, dirty_.y1) / size * 2.0f - 1.0f;
    drawn_.clear();
    for (const InstanceData& c : casters_) {
        Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        AddToBounds(c.model, lo, hi);
        if (lo.x <= rectHi.x && hi.x >= rectLo.x && lo.y <= rectHi.y && hi.y >= rectLo.y) drawn_.push_back(c);
    }
}

bool ShadowPass::DirtyRect() {
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    const auto add = [&](const Mat4& model) { AddToBounds(model, lo, hi); };
    for (size_t i : moved_) {
        add(Target().previous[i].model);  // where its shadow was
        add(casters_[i].model);
    }
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y)) return false;
    // To texels, with room for the lookup's filter.
    const float size = static_cast<float>(size_);
    const auto texel = [&](float clip, float pad) {
        return static_cast<int>(std::clamp(std::floor((clip * 0.5f + 0.5f) * size + pad), 0.0f, size));
    };
    constexpr float kPad = 3;
    dirty_ = {texel(lo.x, -kPad), texel(lo.y, -kPad), texel(hi.x, kPad + 1), texel(hi.y, kPad + 1)};
    const int64_t area = static_cast<int64_t>(dirty_.x1 - dirty_.x0) * (dirty_.y1 - dirty_.y0);
    // Past half the map a whole redraw costs about the same.
    return dirty_.x1 > dirty_.x0 && dirty_.y1 > dirty_.y0 && area * 2 < int64_t{size_} * size_;
}

void ShadowPass::Gather(const SceneFrame& frame) {
    pending_ = false;
    if (!complete_ || !program_ || !program_->Valid()) {
        Target().last = {};
        return;
    }
    casters_.clear();
    const Mesh* lastMesh = nullptr;  // items of one mesh mostly come together
    const GpuMesh* mesh = nullptr;
    for (const DrawItem& item : frame.items) {
        if (!item.castShadows || item.material->transparent) continue;
        if (item.mesh->get() != lastMesh) {
            mesh = meshes_.Get(*item.mesh);
            lastMesh = item.mesh->get();
        }
        if (!mesh || mesh->indexCount == 0) continue;
        const std::vector<Mesh::ShadowBox>& boxes = (*item.mesh)->ShadowBoxes();
        if (boxes.empty()) {
            AddCaster(item.model, mesh->boundsMin, mesh->boundsMax);
        } else {
            for (const Mesh::ShadowBox& b : boxes) AddCaster(item.model, b.min, b.max);
        }
    }
    const Vec3 dir = frame.light.direction;
    partial_ = false;
    if (Target().last.on && dir == Target().previousLight && casters_.size() == Target().previous.size()) {
        FindMoved();
        if (moved_.empty()) return;
        // A few casters moved and the map keeps its fit: only the part their shadows left and reach is
        // cleared and drawn again (the taps of a heap move one tile and nudge a few).
        Mat4 fit;
        float worldTexel = 0;
        if (FitLight(dir, fit, worldTexel) && fit == Target().lightViewProj && DirtyRect()) {
            for (size_t i : moved_) Target().previous[i] = casters_[i];
            KeepCastersInDirtyRect();
            instances_.Upload(drawn_);
            drawnCount_ = drawn_.size();
            partial_ = pending_ = true;
            return;
        }
    }
    Target().previous = casters_;
    Target().previousLight = dir;
    Target().last = {};
    float worldTexel = 0;
    if (casters_.empty() || !FitLight(dir, Target().lightViewProj, worldTexel)) return;
    Target().worldTexel = worldTexel;
    instances_.Upload(casters_);
    drawnCount_ = casters_.size();
    pending_ = true;
}

ShadowInfo ShadowPass::Render() {
    const ShadowInfo drawn = DrawTarget();
    // The first map, or none: nothing drawn before to look up instead.
    const ShadowInfo& before = maps_[1 - target_].last;
    const ShadowInfo shown = drawn.on && before.on ? before : drawn;
    target_ = 1 - target_;
    return shown;
}

ShadowInfo ShadowPass::DrawTarget() {
    if (!pending_) return Target().last;
    pending_ = false;
    const GpuMesh* proxy = meshes_.Get(proxy_);
    GLint previous = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, Target().fbo);
    gl_.Viewport(0, 0, size_, size_);
    if (partial_) {
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(dirty_.x0, dirty_.y0, dirty_.x1 - dirty_.x0, dirty_.y1 - dirty_.y0);
    } else {
        gl_.Disable(GL_SCISSOR_TEST);
    }
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    // Back faces only: lit faces never compare against themselves. The winding is set here: the first
    // map of a context comes before anything else has set it.
    gl_.Enable(GL_CULL_FACE);
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_FRONT);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(1.5f, 2.0f);
    program_->Use();
    gl_.UniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(Target().lightViewProj));
    gl_.BindVertexArray(proxy->vao);
    instances_.Bind(0);
    gl_.DrawElementsInstanced(GL_TRIANGLES, proxy->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(drawnCount_));
    ++drawCalls_;
    texelsDrawn_ +=
        partial_ ? int64_t{dirty_.x1 - dirty_.x0} * (dirty_.y1 - dirty_.y0) : int64_t{size_} * size_;
    gl_.BindVertexArray(0);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.CullFace(GL_BACK);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    if (partial_) return Target().last;  // the same map, a part of it drawn again
    // Clip space to texture space.
    const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    Target().last.on = true;
    Target().last.matrix = bias * Target().lightViewProj;
    Target().last.texture = Target().depth;
    Target().last.texel = 1.0f / static_cast<float>(size_);
    Target().last.normalOffset = Target().worldTexel * 1.5f;
    return Target().last;
}

}  // namespace eng
