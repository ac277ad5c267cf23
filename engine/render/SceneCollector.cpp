#include "engine/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderRegistry.h"

namespace eng {

namespace {
Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
}  // namespace

namespace {

bool Usable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.DestroyQueued() && !c.GameObject().DestroyQueued();
}

void SetLight(const Light& l, SceneLight& light) {
    light.present = true;
    const Vec3 fwd = l.GameObject().GetTransform().Forward();
    light.direction = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : Vec3(0, -1, 0);
    light.color = Rgb(l.color) * std::max(l.intensity, 0.0f);
    light.ambient = Rgb(l.ambient);
}

void AddItem(const SceneObject& obj, const MeshRenderer& renderer, const MeshFilter& filter,
             const Highlight* highlight, bool shareShapes, SceneFrame& frame) {
    DrawItem& item = frame.items.emplace_back();
    const MeshPtr& mesh = filter.GetMesh();
    item.mesh = &mesh;
    if (shareShapes && mesh->Shape()) {
        item.mesh = &mesh->Shape();
        item.uvRect = mesh->UvRect();
    }
    item.material = renderer.GetMaterial().get();
    item.model = obj.GetTransform().LocalToWorld();
    const glm::mat3 linear(item.model);
    // A collapsed scale (a tile shrinking away) has no inverse; it draws nothing anyway.
    item.normal = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    item.layer = obj.Layer();
    item.highlight = highlight;
    item.castShadows = renderer.CastShadows();
}

}  // namespace

void SceneCollector::Collect(World& world, SceneFrame& frame, bool shareShapes) {
    frame.items.clear();
    frame.cameras.clear();
    frame.light = SceneLight{};
    const RenderRegistry& registry = world.GetService<RenderRegistry>();
    for (const Light* l : registry.Lights()) {
        if (!Usable(*l)) continue;
        SetLight(*l, frame.light);
        break;
    }
    if (world_ != &world || structure_ != world.StructureVersion() || registry_ != registry.Version()) {
        Rebuild(registry);
        world_ = &world;
        structure_ = world.StructureVersion();
        registry_ = registry.Version();
    }
    for (const Source& s : sources_) {
        if (!s.renderer->GetMaterial() || !s.filter->GetMesh()) continue;
        AddItem(s.renderer->GameObject(), *s.renderer, *s.filter, s.highlight, shareShapes, frame);
    }
    Finish(world, frame);
}

void SceneCollector::Rebuild(const RenderRegistry& registry) {
    highlights_.clear();
    for (const Highlight* h : registry.Highlights())
        if (Usable(*h)) highlights_.push_back(h);
    sources_.clear();
    for (const MeshRenderer* r : registry.Renderers()) {
        if (!Usable(*r)) continue;
        const SceneObject& obj = r->GameObject();
        const MeshFilter* filter = nullptr;
        for (const auto& c : obj.Components()) {
            if (!c->Enabled() || c->DestroyQueued()) continue;
            if ((filter = dynamic_cast<const MeshFilter*>(c.get()))) break;
        }
        if (filter) sources_.push_back({r, filter, NearestHighlight(obj)});
    }
}

const Highlight* SceneCollector::NearestHighlight(const SceneObject& obj) const {
    if (highlights_.empty()) return nullptr;
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent()) {
        const Highlight* found = nullptr;
        for (const Highlight* h : highlights_)
            if (&h->GameObject() == &t->Owner()) found = h;  // the last on an object, as the walk finds it
        if (found) return found;
    }
    return nullptr;
}

void SceneCollector::Walk(World& world, SceneFrame& frame, bool shareShapes) const {
    frame.items.clear();
    frame.cameras.clear();
    frame.light = SceneLight{};
    for (const SceneObject* root : world.Roots()) Visit(*root, nullptr, frame, shareShapes);
    Finish(world, frame);
}

void SceneCollector::Finish(World& world, SceneFrame& frame) const {
    if (!frame.light.present) {
        // No light in the scene: light from above and a little in front, so boxes still read as boxes.
        frame.light.direction = glm::normalize(Vec3(0.25f, -1.0f, 0.35f));
    }
    for (const Camera* c : Camera::All())
        if (&c->GetWorld() == &world && c->IsActiveAndEnabled()) frame.cameras.push_back(c);
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneCollector::Visit(const SceneObject& obj, const Highlight* highlight, SceneFrame& frame,
                           bool shareShapes) const {
    if (!obj.ActiveInHierarchy() || obj.DestroyQueued()) return;
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;
    for (const auto& c : obj.Components()) {
        if (!c->Enabled() || c->DestroyQueued()) continue;
        Component* comp = c.get();
        if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
            if (!renderer) renderer = r;
        } else if (auto* f = dynamic_cast<MeshFilter*>(comp)) {
            if (!filter) filter = f;
        } else if (auto* h = dynamic_cast<Highlight*>(comp)) {
            highlight = h;
        } else if (auto* l = dynamic_cast<Light*>(comp); l && !frame.light.present) {
            SetLight(*l, frame.light);
        }
    }
    if (renderer && filter && filter->GetMesh() && renderer->GetMaterial())
        AddItem(obj, *renderer, *filter, highlight, shareShapes, frame);
    for (const Transform* child : obj.GetTransform().Children())
        Visit(child->Owner(), highlight, frame, shareShapes);
}

}  // namespace eng
