#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/CanvasWalker.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class MeshEffect;
class RectTransform;
class SceneObject;

// The shape of a canvas's walk: which graphics, in which order, under which CanvasGroups and
// RectMask2Ds. Rebuilt when the world's StructureVersion moves (objects switched on or off, re-parented,
// reordered; components added, switched, destroyed); what changes without that (alphas, rectangles,
// raycast and mask flags) is read again at every Collect. The walk is then a pass over flat lists
// instead of a type test of every component of the tree.
class CanvasWalkCache {
public:
    void Collect(const Canvas& canvas, std::vector<GraphicVisit>& out);
    // Times the shape was rebuilt (for tests: the cache is not rebuilt while nothing changes).
    uint64_t Rebuilds() const { return rebuilds_; }

private:
    struct Modifier {
        const CanvasGroup* group = nullptr;  // or, when null, a mask of this rectangle
        const RectTransform* mask = nullptr;
    };
    // An object with groups or masks: what it imposes on top of its parent scope.
    struct Scope {
        int parent = -1;
        uint32_t firstModifier = 0, modifierCount = 0;
    };
    struct Entry {
        Graphic* graphic = nullptr;
        int scope = -1;
        uint32_t firstEffect = 0, effectCount = 0;
    };
    struct State {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };

    void Rebuild(const SceneObject& root);
    void Visit(const SceneObject& object, int scope);

    uint64_t version_ = 0;
    uint64_t rebuilds_ = 0;
    bool built_ = false;
    std::vector<Modifier> modifiers_;
    std::vector<Scope> scopes_;
    std::vector<Entry> entries_;
    std::vector<MeshEffect*> effects_;
    std::vector<State> states_;
};

}  // namespace eng
