#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Rect CanvasWalker::ScreenBounds(const Mat4& worldToScreen, const Vec3 (&corners)[4]) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : corners) {
        const Vec4 p = worldToScreen * Vec4(c, 1);
        const Vec2 s = Vec2(p) / (p.w != 0 ? p.w : 1.0f);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

void CanvasWalker::Collect(Canvas& canvas, std::vector<GraphicVisit>& out) {
    Walk(canvas.GameObject(), State{}, canvas.WorldToScreenMatrix(), out);
}

void CanvasWalker::Walk(const SceneObject& object, State state, const Mat4& worldToScreen,
                        std::vector<GraphicVisit>& out) {
    if (!object.ActiveInHierarchy() || object.DestroyQueued()) return;
    const auto& components = object.Components();
    for (const auto& c : components) {
        if (!c->Enabled() || c->DestroyQueued()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            state.alpha *= group->Alpha();
            state.blocks = state.blocks && group->blocksRaycasts;
        } else if (dynamic_cast<const RectMask2D*>(c.get())) {
            if (const auto* rt = object.TransformAs<RectTransform>()) {
                Vec3 corners[4];
                rt->GetWorldCorners(corners);
                const Rect r = ScreenBounds(worldToScreen, corners);
                state.clip = state.clipped ? state.clip.Intersect(r) : r;
                state.clipped = true;
            }
        }
    }
    for (const auto& c : components) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->DestroyQueued()) continue;
        out.push_back({g, state.alpha, state.blocks, state.clipped && g->maskable, state.clip});
    }
    for (const Transform* child : object.GetTransform().Children())
        Walk(child->Owner(), state, worldToScreen, out);
}

}  // namespace eng
