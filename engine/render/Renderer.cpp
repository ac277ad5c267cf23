#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList2D.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/InterfacePass.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshPass.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/TextureCache.h"

namespace eng {

Renderer::Renderer(const GlFunctions& gl, RenderSettings settings) : gl_(gl), settings_(settings) {
    if (!gl_.Loaded()) {
        Log::Error("renderer: GL functions are not loaded; nothing will be drawn");
        return;
    }
    instances_ = std::make_unique<InstanceBuffer>(gl_);
    meshes_ = std::make_unique<MeshCache>(gl_, *instances_);
    textures_ = std::make_unique<TextureCache>(gl_);
    meshPass_ = std::make_unique<MeshPass>(gl_, *meshes_, *textures_);
    shadowPass_ = std::make_unique<ShadowPass>(gl_, *meshes_, settings_.shadowMapSize);
    outlinePass_ = std::make_unique<OutlinePass>(gl_, *meshes_, *instances_);
    interfacePass_ = std::make_unique<InterfacePass>(gl_, *textures_);
    // The interface first and alone: the first frame (the loading screen) needs nothing else.
    uiReady_ = interfacePass_->Prepare();
    interfacePass_->WarmUp();
    if (const std::string err = gl_.ErrorText(); !err.empty()) Log::Error("renderer: set-up left " + err);
}

bool Renderer::Ready() {
    PrepareScene();
    return uiReady_ && sceneReady_;
}

void Renderer::PrepareScene() {
    if (scenePrepared_ || !meshPass_) return;
    scenePrepared_ = true;
    const bool mesh = meshPass_->Prepare();
    const bool shadow = shadowPass_->Prepare();
    const bool outline = outlinePass_->Prepare();
    sceneReady_ = mesh && shadow && outline;
    if (const std::string err = gl_.ErrorText(); !err.empty()) Log::Error("renderer: set-up left " + err);
}

Renderer::~Renderer() = default;

void Renderer::SetBaseState(int width, int height) {
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_TRUE);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.FrontFace(GL_CW);
}

void Renderer::Render(World& world, const DrawList2D* ui) {
    stats_ = {};
    if (!meshPass_) return;
    const Screen& screen = world.GetService<Screen>();
    const int width = screen.Width(), height = screen.Height();
    GLint target = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    meshes_->Sweep();
    textures_->Sweep();
    meshPass_->ResetCounters();
    shadowPass_->ResetCounters();
    outlinePass_->ResetCounters();
    interfacePass_->ResetCounters();

    if (settings_.baseline)
        collector_.Walk(world, frame_, false);
    else
        collector_.Collect(world, frame_);
    drawn_.assign(frame_.items.size(), 0);
    // An opaque interface over the whole screen (the loading screen, the menu) hides the scene and the
    // interface before it: they are not drawn. Once, the hidden scene goes to one pixel under the cover,
    // so the driver has its shaders ready for the first frame that shows it.
    const size_t cover = ui && !settings_.baseline ? interfacePass_->Cover(*ui, width, height) : 0;
    const bool hidden = ui && !settings_.baseline && cover < ui->commands.size();
    const bool warmUp = hidden && !warm_ && frames_ > 0;
    ++frames_;
    const bool scene = !hidden || warmUp;
    // Every upload before the first draw: a threaded driver takes the bytes into its queue at once and
    // the draws after them are small commands, so the game does not wait behind the scene's draws.
    if (ui) interfacePass_->Upload(*ui, !settings_.baseline, hidden ? cover : 0);
    if (scene) PrepareScene();
    const bool shadows = settings_.shadows && !frame_.cameras.empty() && scene;
    if (shadows) shadowPass_->Gather(frame_);
    RenderView view;
    if (scene && !frame_.cameras.empty()) GatherCamera(*frame_.cameras.front(), width, height, view);
    const ShadowInfo shadow = shadows ? shadowPass_->Render() : ShadowInfo{};

    if (frame_.cameras.empty() || !frame_.cameras.front()->clearColor || !scene) {
        // Nothing clears the colour first: start from black, not last frame.
        SetBaseState(width, height);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (scene) {
        // Each camera sets the base state itself.
        for (size_t c = 0; c < frame_.cameras.size(); ++c) {
            if (c > 0) GatherCamera(*frame_.cameras[c], width, height, view);
            DrawCamera(*frame_.cameras[c], view, shadow, static_cast<GLuint>(target), warmUp);
        }
        warm_ = warm_ || !frame_.items.empty();
    }
    if (ui) interfacePass_->Render(*ui, width, height);

    stats_.cameras = static_cast<int>(frame_.cameras.size());
    stats_.items = static_cast<int>(std::count(drawn_.begin(), drawn_.end(), 1));
    stats_.drawCalls = meshPass_->DrawCalls() + shadowPass_->DrawCalls() + outlinePass_->DrawCalls() +
                       interfacePass_->DrawCalls();
    stats_.meshesOnGpu = meshes_->Size();
    stats_.texturesOnGpu = textures_->Size();
}

void Renderer::GatherCamera(const Camera& camera, int width, int height, RenderView& view) {
    view = {};
    view.view = camera.ViewMatrix();
    view.viewProj =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * view.view;
    view.position = camera.GetTransform().Position();
    view.cullingMask = camera.cullingMask;
    view.width = width;
    view.height = height;

    opaque_.clear();
    transparent_.clear();
    highlighted_.clear();
    opaqueKeys_.clear();
    // Items of one mesh mostly come together (a heap of tiles shares one shape).
    const Mesh* lastMesh = nullptr;
    Vec3 centre(0);
    for (size_t i = 0; i < frame_.items.size(); ++i) {
        DrawItem& item = frame_.items[i];
        if (!view.Sees(item.layer)) continue;
        drawn_[i] = 1;
        if (item.mesh->get() != lastMesh) {
            const GpuMesh* mesh = meshes_->Get(*item.mesh);
            centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
            lastMesh = item.mesh->get();
        }
        item.viewDepth = (view.view * (item.model * Vec4(centre, 1))).z;
        if (item.material->transparent)
            transparent_.push_back(&item);
        else
            opaqueKeys_.push_back({item.material, lastMesh, item.viewDepth, &item});
        if (item.highlight) highlighted_.push_back(&item);
    }
    // Opaque: one instanced draw per mesh and material, nearest instances first. The keys sit beside
    // the item pointers, so the sort reads no item.
    std::sort(opaqueKeys_.begin(), opaqueKeys_.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    for (const OpaqueKey& k : opaqueKeys_) opaque_.push_back(k.item);
    // Transparent: farthest first.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->viewDepth > b->viewDepth; });
    meshPass_->Gather(opaque_, false);
    meshPass_->Gather(transparent_, true);
}

void Renderer::DrawCamera(const Camera& camera, const RenderView& view, const ShadowInfo& shadow,
                          GLuint target, bool onePixel) {
    SetBaseState(view.width, view.height);
    if (camera.clearColor) {
        gl_.ClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
    }
    if (onePixel) {
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(0, 0, 1, 1);
    }
    meshPass_->Draw(view, frame_.light, shadow, false);
    meshPass_->Draw(view, frame_.light, shadow, true);
    if (onePixel) gl_.Disable(GL_SCISSOR_TEST);
    outlinePass_->Render(highlighted_, view, target);
}

}  // namespace eng
