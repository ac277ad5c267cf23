/*
 * Turns the sorted root canvases into draw list entries. Build lays out one canvas at a time and
 * passes it to AddCanvas, which collects its visits and hands them to AddGraphic in walk order, so
 * later graphics are appended after the ones they cover. The visit list, the local mesh and the
 * projected vertices are scratch members that the next canvas or graphic overwrites.
 */
#include "engine/ui/CanvasDrawBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void CanvasDrawBuilder::Build(World& world, DrawList2D& out) {
    out.Clear();
    EventSystem& events = world.GetService<EventSystem>();
    for (Canvas* canvas : events.SortedCanvases()) {
        // The walk reads mask corners and AddGraphic reads LocalToWorld, so the layout has to be
        // up to date before either runs.
        canvas->UpdateLayout();
        AddCanvas(*canvas, out);
    }
}

void CanvasDrawBuilder::AddCanvas(Canvas& canvas, DrawList2D& out) {
    visits_.clear();
    CanvasWalker::Collect(canvas, visits_);
    const Mat4 worldToScreen = canvas.WorldToScreenMatrix();
    // The graphics, their objects and rectangles lie all over the heap: each is fetched a few visits
    // ahead, in stages (a graphic, then the object it names, then that object's transform).
    constexpr size_t kGraphic = 6, kObject = 4, kTransform = 2;
    const size_t n = visits_.size();
    for (size_t i = 0; i < n; ++i) {
        // Each stage reads what the one before fetched: visit 6 has its graphic fetched at i = 0,
        // its object at i = 2 and its transform at i = 4, and is drawn at i = 6.
        if (i + kGraphic < n) __builtin_prefetch(visits_[i + kGraphic].graphic);
        if (i + kObject < n) __builtin_prefetch(&visits_[i + kObject].graphic->GameObject());
        if (i + kTransform < n) {
            const auto* rect =
                reinterpret_cast<const char*>(&visits_[i + kTransform].graphic->GetTransform());
            for (size_t line = 0; line < sizeof(RectTransform); line += 64) __builtin_prefetch(rect + line);
        }
        AddGraphic(visits_[i], worldToScreen, out);
    }
}

void CanvasDrawBuilder::AddGraphic(const GraphicVisit& v, const Mat4& worldToScreen, DrawList2D& out) {
    Graphic& g = *v.graphic;
    const RectTransform* rt = g.GetRectTransform();
    if (!rt || v.groupAlpha <= 0) return;
    // Masks that do not overlap leave a clip rectangle without area, and nothing can show through
    // it.
    if (v.clipped && (v.clip.width <= 0 || v.clip.height <= 0)) return;

    mesh_.Clear();
    g.PopulateMesh(mesh_);
    // Each effect works on the mesh the previous one left, so the emptiness test has to come after
    // the last.
    for (uint32_t i = 0; i < v.effectCount; ++i) v.effects[i]->ModifyMesh(mesh_);
    if (mesh_.vertices.empty()) return;

    const Mat4 toScreen = worldToScreen * rt->LocalToWorld();
    const Color tint = g.Tint();
    screenVertices_.resize(mesh_.vertices.size());
    bool anyVisible = false;
    Vec2 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const UIVertex& src = mesh_.vertices[i];
        const Vec4 p = toScreen * Vec4(src.position, 0, 1);
        UIVertex& dst = screenVertices_[i];
        // A w of zero is replaced by 1 to keep the division defined.
        dst.position = Vec2(p) / (p.w != 0 ? p.w : 1.0f);
        dst.uv = src.uv;
        // Alphas multiply: a vertex at 0.8 under a tint of 0.5 and a group alpha of 0.5 comes out
        // at 0.2.
        dst.color = {src.color.r * tint.r, src.color.g * tint.g, src.color.b * tint.b,
                     src.color.a * tint.a * v.groupAlpha};
        anyVisible = anyVisible || dst.color.a > 0;
        lo = glm::min(lo, dst.position);
        hi = glm::max(hi, dst.position);
    }
    if (!anyVisible) return;
    // The test uses the bounding box of the projected vertices, so it can run only once all of
    // them are done.
    if (v.clipped && !Rect::MinMax(lo, hi).Overlaps(v.clip)) return;

    const Vec4 clipRect(v.clip.x, v.clip.y, v.clip.width, v.clip.height);
    for (const UIMeshRun& run : mesh_.runs) {
        // screenVertices_ matches mesh_.vertices one to one, so a run's firstVertex is valid in
        // both.
        out.Add(run.texture, screenVertices_.data() + run.firstVertex, run.vertexCount,
                mesh_.indices.data() + run.firstIndex, run.indexCount, v.clipped,
                v.clipped ? clipRect : Vec4(0));
    }
}

}  // namespace eng
