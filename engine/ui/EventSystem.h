#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Camera;
class Canvas;
class Component;
class Graphic;
class World;

// Routes the pointer to the interface. A World service: it runs in FramePhase::Input, right after the
// Input service latched the frame's pointer (it makes sure Input exists first, so Input latches
// before it). Each frame it refreshes the layout of every canvas, then:
//   press   -> the topmost hit graphic's PointerDownHandler (searched up the parents);
//   move    -> past dragThreshold pixels a DragHandler up from the pressed graphic takes the drag; if it
//              is not the pressed handler, that one gets its release and no click follows;
//   release -> PointerUpHandler of the press, then PointerClickHandler if the release is over the same
//              handler that was pressed; the drag ends;
//   wheel   -> ScrollHandler up from the graphic under the pointer.
// Handlers run during the Input phase, before any Update of the frame.
//
// Hit testing: canvases from the highest sortingOrder down, each tree from the last drawn graphic
// back. A graphic is hit when it is a raycast target, active and enabled, not under a CanvasGroup that
// blocks no raycasts, the point is inside its rectangle (and inside its clip rectangle), and every
// RaycastFilter component on its object accepts the point; a rejected graphic lets the ray go on to
// the graphics beneath.
class EventSystem : public Service {
public:
    explicit EventSystem(World& world);

    // Pixels the pointer must travel from the press before a drag starts.
    float dragThreshold = 10;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Root canvases in drawing order (ascending sortingOrder, then the order they were enabled).
    std::vector<Canvas*> SortedCanvases() const;
    void UpdateLayouts();

    // The topmost graphic that takes the pointer at a screen point, or null.
    Graphic* Raycast(const Vec2& screen) const;
    // Every graphic that takes it there, topmost first.
    std::vector<Graphic*> RaycastAll(const Vec2& screen) const;
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(const Vec2& screen) const;

    // The handler component that received the current press, if any.
    Component* PressedHandler() const { return press_.Get(); }
    bool Dragging() const { return dragging_; }

    void OnPhase(FramePhase phase, World& world) override;

private:
    bool Hits(const GraphicVisit& v, const Canvas& canvas, const Vec2& screen) const;
    void SortCanvases(std::vector<Canvas*>& out) const;
    void Process();
    void Press(const PointerEventData& e);
    void Move(const PointerEventData& e);
    void Release(const PointerEventData& e);
    void Scroll(const PointerEventData& e);
    PointerEventData MakeEvent(const Vec2& position) const;

    World& world_;
    std::vector<Canvas*> canvases_;
    // Reused by the per-frame ray cast and layout pass, so a frame allocates nothing for them.
    mutable std::vector<Canvas*> sorted_;
    std::vector<Canvas*> layoutOrder_;
    mutable std::vector<GraphicVisit> visits_;
    Ref<Component> press_;
    Ref<Component> drag_;
    Vec2 pressPosition_{0};
    Vec2 lastPosition_{0};
    bool dragging_ = false;
    bool clickEligible_ = false;
};

}  // namespace eng
