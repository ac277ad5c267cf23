/*
 * Splits the walk of a canvas tree into a rare part and a cheap one. Rebuild flattens the tree
 * through Visit into modifiers, scopes, effects and entries; Collect then works out one State per
 * scope and emits one visit per entry. Scopes name their parent by index, with -1 for no group or
 * mask above. The lists hold raw pointers into the tree, so the version check comes before any of
 * them is used.
 */
#include "engine/ui/CanvasWalkCache.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void CanvasWalkCache::Collect(const Canvas& canvas, std::vector<GraphicVisit>& out) {
    const uint64_t version = canvas.GetWorld().StructureVersion();
    // built_ forces the first build even when the world's version equals the 0 that version_
    // starts with.
    if (!built_ || version != version_) {
        Rebuild(canvas.GameObject());
        built_ = true;
        version_ = version;
    }
    const Mat4 worldToScreen = canvas.WorldToScreenMatrix();
    states_.resize(scopes_.size());
    for (size_t i = 0; i < scopes_.size(); ++i) {
        const Scope& scope = scopes_[i];
        // Visit stores a scope before it descends, so a parent's index is lower and its state is
        // already computed in this pass.
        State s = scope.parent >= 0 ? states_[static_cast<size_t>(scope.parent)] : State{};
        for (uint32_t m = scope.firstModifier; m < scope.firstModifier + scope.modifierCount; ++m) {
            const Modifier& mod = modifiers_[m];
            if (mod.group) {
                s.alpha *= mod.group->Alpha();
                s.blocks = s.blocks && mod.group->blocksRaycasts;
                continue;
            }
            Vec3 corners[4];
            mod.mask->GetWorldCorners(corners);
            const Rect r = CanvasWalker::ScreenBounds(worldToScreen, corners);
            // The first mask sets the clip; further ones, on the same object or below, can only
            // shrink it.
            s.clip = s.clipped ? s.clip.Intersect(r) : r;
            s.clipped = true;
        }
        states_[i] = s;
    }
    for (const Entry& e : entries_) {
        const State s = e.scope >= 0 ? states_[static_cast<size_t>(e.scope)] : State{};
        // Visits are appended, so the caller clears out. The effects pointer leads into effects_
        // and lasts until the next Rebuild.
        out.push_back({e.graphic, s.alpha, s.blocks, s.clipped && e.graphic->maskable, s.clip,
                       effects_.data() + e.firstEffect, e.effectCount});
    }
}

void CanvasWalkCache::Rebuild(const SceneObject& root) {
    ++rebuilds_;
    modifiers_.clear();
    scopes_.clear();
    entries_.clear();
    effects_.clear();
    Visit(root, -1);
}

void CanvasWalkCache::Visit(const SceneObject& object, int scope) {
    if (!object.ActiveInHierarchy() || object.DestroyQueued()) return;
    const auto& components = object.Components();
    const auto first = static_cast<uint32_t>(modifiers_.size());
    for (const auto& c : components) {
        if (!c->Enabled() || c->DestroyQueued()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            modifiers_.push_back({group, nullptr});
        } else if (dynamic_cast<const RectMask2D*>(c.get())) {
            // A mask on a plain transform clips nothing.
            if (const auto* rt = object.TransformAs<RectTransform>()) modifiers_.push_back({nullptr, rt});
        }
    }
    // The new scope replaces the inherited one before the entries are stored, so groups and masks
    // also apply to graphics on their own object. With 3 modifiers stored and 2 added here, first
    // is 3 and the count is 2.
    if (modifiers_.size() > first) {
        scopes_.push_back({scope, first, static_cast<uint32_t>(modifiers_.size()) - first});
        scope = static_cast<int>(scopes_.size()) - 1;
    }
    const auto firstEffect = static_cast<uint32_t>(effects_.size());
    for (const auto& c : components) {
        if (!c->Enabled() || c->DestroyQueued()) continue;
        if (auto* effect = dynamic_cast<MeshEffect*>(c.get())) effects_.push_back(effect);
    }
    const auto effectCount = static_cast<uint32_t>(effects_.size()) - firstEffect;
    for (const auto& c : components) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->DestroyQueued()) continue;
        // Several graphics on one object share the same range of effects.
        entries_.push_back({g, scope, firstEffect, effectCount});
    }
    for (const Transform* child : object.GetTransform().Children()) Visit(child->Owner(), scope);
}

}  // namespace eng
