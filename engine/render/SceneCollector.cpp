#include "engine/render/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Highlight.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace eng {

namespace {
Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
}  // namespace

void SceneCollector::Collect(World& world, SceneFrame& frame) const {
    frame.items.clear();
    frame.cameras.clear();
    frame.light = SceneLight{};
    for (const SceneObject* root : world.Roots()) Visit(*root, nullptr, frame);
    if (!frame.light.present) {
        // No light in the scene: light from above and a little in front, so boxes still read as boxes.
        frame.light.direction = glm::normalize(Vec3(0.25f, -1.0f, 0.35f));
    }
    for (const Camera* c : Camera::All())
        if (&c->GetWorld() == &world && c->IsActiveAndEnabled()) frame.cameras.push_back(c);
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneCollector::Visit(const SceneObject& obj, const Highlight* highlight, SceneFrame& frame) const {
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
            frame.light.present = true;
            const Vec3 fwd = obj.GetTransform().Forward();
            frame.light.direction = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : Vec3(0, -1, 0);
            frame.light.color = Rgb(l->color) * std::max(l->intensity, 0.0f);
            frame.light.ambient = Rgb(l->ambient);
        }
    }
    if (renderer && filter && filter->GetMesh() && renderer->GetMaterial()) {
        DrawItem& item = frame.items.emplace_back();
        item.mesh = &filter->GetMesh();
        item.material = renderer->GetMaterial().get();
        item.model = obj.GetTransform().LocalToWorld();
        const glm::mat3 linear(item.model);
        // A collapsed scale (a tile shrinking away) has no inverse; it draws nothing anyway.
        item.normal =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        item.layer = obj.Layer();
        item.highlight = highlight;
        item.castShadows = renderer->CastShadows();
    }
    for (const Transform* child : obj.GetTransform().Children()) Visit(child->Owner(), highlight, frame);
}

}  // namespace eng
