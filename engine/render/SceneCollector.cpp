#include "engine/render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A component counts as gone as soon as its own destruction or its object's is queued, even while
// it still reports itself active.
bool Usable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.DestroyQueued() && !c.GameObject().DestroyQueued();
}

// A forward vector of almost no length, as a collapsed scale gives, can't be normalised, so the
// light then points straight down. A negative intensity counts as zero and never subtracts light.
void SetLight(const Light& l, SceneLight& light) {
    light.present = true;
    const Vec3 fwd = l.GameObject().GetTransform().Forward();
    light.direction = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : Vec3(0, -1, 0);
    light.color = Rgb(l.color) * std::max(l.intensity, 0.0f);
    light.ambient = Rgb(l.ambient);
}

// The inverse transpose keeps normals perpendicular to a stretched surface: a scale of (2, 1, 1)
// gives factors (0.5, 1, 1). The result isn't unit length, so the mesh shaders normalise after
// using it.
glm::mat3 NormalMatrix(const Mat4& model) {
    const glm::mat3 linear(model);
    // A collapsed scale (a tile shrinking away) has no inverse; it draws nothing anyway.
    return std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
}

// The item without its pose.
DrawItem& AddItem(const SceneObject& obj, const MeshRenderer& renderer, const MeshPtr& mesh,
                  const Highlight* highlight, bool shareShapes, SceneFrame& frame) {
    // The reference points into the vector and a later emplace_back may move it, so the caller
    // must fill in the pose before adding another item.
    DrawItem& item = frame.items.emplace_back();
    // Stores the address of the MeshPtr itself, not a copy: it must refer to one that outlives the
    // frame's use, not to a temporary.
    item.mesh = &mesh;
    // Without a shared shape the item keeps its own mesh and the default rectangle (0, 0, 1, 1),
    // which leaves the uvs unchanged.
    if (shareShapes && mesh->Shape()) {
        item.mesh = &mesh->Shape();
        item.uvRect = mesh->UvRect();
    }
    item.material = renderer.GetMaterial().get();
    item.layer = obj.Layer();
    item.highlight = highlight;
    item.castShadows = renderer.CastShadows();
    return item;
}

}  // namespace

void SceneCollector::Collect(World& world, SceneFrame& frame, bool shareShapes) {
    frame.items.clear();
    frame.cameras.clear();
    frame.light = SceneLight{};
    const RenderRegistry& registry = world.GetService<RenderRegistry>();
    // The light is read anew on every call, outside the cached sources, so a change of colour or
    // direction needs no version change.
    for (const Light* l : registry.Lights()) {
        if (!Usable(*l)) continue;
        SetLight(*l, frame.light);
        break;
    }
    // The world's address is compared along with the versions, because two worlds may well have
    // equal version numbers.
    if (world_ != &world || structure_ != world.StructureVersion() || registry_ != registry.Version()) {
        Rebuild(registry);
        world_ = &world;
        structure_ = world.StructureVersion();
        registry_ = registry.Version();
    }
    // The renderers, filters and transforms lie all over the heap and the step has pushed them out of
    // the cache: the next few are fetched while this one is read.
    constexpr size_t kAhead = 6, kThen = 3;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (i + kAhead < sources_.size()) {
            const Source& next = sources_[i + kAhead];
            __builtin_prefetch(next.renderer);
            __builtin_prefetch(next.filter);
            __builtin_prefetch(next.object);
            // The pose sits past the transform's first cache line.
            const auto* pose = reinterpret_cast<const char*>(next.transform);
            for (size_t line = 0; line < sizeof(Transform); line += 64) __builtin_prefetch(pose + line);
        }
        // Then what those name: the mesh, and the parent whose pose a moved tile's parts are built on.
        if (i + kThen < sources_.size()) {
            // This step reads through the filter and transform pointers, so it runs at a shorter
            // distance, after those were requested. At i = 10 it handles source 13, whose own
            // objects were fetched at i = 7.
            const Source& next = sources_[i + kThen];
            __builtin_prefetch(next.filter->GetMesh().get());
            if (const Transform* parent = next.transform->Parent()) {
                const auto* pose = reinterpret_cast<const char*>(parent);
                for (size_t line = 0; line < sizeof(Transform); line += 64) __builtin_prefetch(pose + line);
            }
        }
        Source& s = sources_[i];
        const MeshPtr& mesh = s.filter->GetMesh();
        // The source stays in the list and is merely skipped this frame, so it draws again once it
        // has both a mesh and a material.
        if (!s.renderer->GetMaterial() || !mesh) continue;
        DrawItem& item = AddItem(*s.object, *s.renderer, mesh, s.highlight, shareShapes, frame);
        const Mat4& model = s.transform->LocalToWorld();
        // Compared bit for bit: the normal matrix is the one this very pose gives.
        if (!s.posed || std::memcmp(&model, &s.model, sizeof(Mat4)) != 0) {
            // A needless mismatch, such as 0 against -0, costs one more inversion but can't leave
            // an outdated normal matrix.
            s.model = model;
            s.normal = NormalMatrix(model);
            s.posed = true;
        }
        item.model = model;
        item.normal = s.normal;
    }
    Finish(world, frame);
}

// The highlights are gathered first because NearestHighlight searches that list for every source.
// New sources start with posed false, so their normal matrices are worked out on the next pass.
void SceneCollector::Rebuild(const RenderRegistry& registry) {
    highlights_.clear();
    for (const Highlight* h : registry.Highlights())
        if (Usable(*h)) highlights_.push_back(h);
    sources_.clear();
    for (const MeshRenderer* r : registry.Renderers()) {
        if (!Usable(*r)) continue;
        const SceneObject& obj = r->GameObject();
        const MeshFilter* filter = nullptr;
        // Takes the first enabled filter in component order, as Visit does; a renderer whose
        // object has none gets no source.
        for (const auto& c : obj.Components()) {
            if (!c->Enabled() || c->DestroyQueued()) continue;
            if ((filter = dynamic_cast<const MeshFilter*>(c.get()))) break;
        }
        if (filter) sources_.push_back({r, filter, NearestHighlight(obj), &obj, &obj.GetTransform()});
    }
}

// Climbs from the object to its root and stops at the first level that has a highlight, so one on
// the parent wins over one on the grandparent. The list is scanned at each level, hence the early
// return when it is empty.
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

// Leaves the cached sources alone, so it can be mixed with Collect; every item's normal matrix is
// computed afresh.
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
    // Camera::All isn't limited to one world, so cameras of other worlds are filtered out here.
    for (const Camera* c : Camera::All())
        if (&c->GetWorld() == &world && c->IsActiveAndEnabled()) frame.cameras.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were listed, so their drawing
    // order doesn't flicker between frames.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// The highlight is passed by value: one found here replaces the inherited one for this object and
// its children, but not for siblings. An inactive object ends the descent, so nothing below it is
// visited.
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
    // The item is added only after all components have been seen, so a Highlight listed behind the
    // renderer still applies to it.
    if (renderer && filter && filter->GetMesh() && renderer->GetMaterial()) {
        DrawItem& item = AddItem(obj, *renderer, filter->GetMesh(), highlight, shareShapes, frame);
        item.model = obj.GetTransform().LocalToWorld();
        item.normal = NormalMatrix(item.model);
    }
    for (const Transform* child : obj.GetTransform().Children())
        Visit(child->Owner(), highlight, frame, shareShapes);
}

}  // namespace eng
