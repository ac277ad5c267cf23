/*
 * Keeps the registered canvases, finds the graphic under a screen point and turns pointer input
 * into handler calls. In the Input phase the layouts are refreshed first, then Process reads the
 * pointer and calls Press, Move, Release or Scroll. Press picks two targets, one for the press and
 * one for a drag, and they stay in press_ and drag_ until Release clears them or Move gives the
 * press up to a drag. Handlers may change the tree, so stored targets are looked up again before
 * they are called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

namespace eng {

namespace {

bool Usable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.DestroyQueued();
}

// The first usable component from `object` up its parents for which accept(component) holds.
template <class Accept>
Component* FindUp(SceneObject* object, Accept accept) {
    // The search starts on the object itself, so its own components win over a parent's, and on
    // one object the first in component order wins. A null object gives null.
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components())
            if (Usable(*c) && accept(c.get())) return c.get();
    }
    return nullptr;
}

template <class I>
Component* FindHandler(SceneObject* object) {
    return FindUp(object, [](Component* c) { return dynamic_cast<I*>(c) != nullptr; });
}

// Resolves a stored target at the moment of the call. It gives null when the component is gone,
// disabled, queued for destruction or not an I.
template <class I>
I* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && Usable(*c) ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    // Created first, Input latches the frame before this service reads it.
    world.GetService<Input>();
}

// Registering a canvas twice keeps its first position, which decides ties in SortCanvases.
void EventSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

// The strict comparison never moves a canvas past one of equal order: A (1), B (0), C (1) come out
// as B, A, C.
void EventSystem::SortCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // A stable insertion sort: a handful of canvases, and std::stable_sort would allocate a buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    SortCanvases(out);
    return out;
}

void EventSystem::UpdateLayouts() {
    SortCanvases(layoutOrder_);
    for (Canvas* c : layoutOrder_) c->UpdateLayout();
}

// The flags and the clip rectangle are tested first, so the projection and the filters run just
// for graphics that are still candidates.
bool EventSystem::Hits(const GraphicVisit& v, const Canvas& canvas, const Vec2& screen) const {
    const Graphic* g = v.graphic;
    if (!g->raycastTarget || !v.blocksRaycasts) return false;
    const RectTransform* rt = g->GetRectTransform();
    if (!rt) return false;
    if (v.clipped && !v.clip.Contains(screen)) return false;
    const Camera* camera = canvas.EventCamera();
    if (!RectUtility::RectangleContainsScreenPoint(*rt, screen, camera)) return false;
    for (const auto& c : g->GameObject().Components()) {
        if (!c->Enabled() || c->DestroyQueued()) continue;
        if (const auto* filter = dynamic_cast<const RaycastFilter*>(c.get()))
            if (!filter->IsRaycastLocationValid(screen, camera)) return false;
    }
    return true;
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vec2& screen) const {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = SortedCanvases();
    std::vector<GraphicVisit> visits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        visits.clear();
        CanvasWalker::Collect(**it, visits);
        for (auto v = visits.rbegin(); v != visits.rend(); ++v)
            if (Hits(*v, **it, screen)) hits.push_back(v->graphic);
    }
    return hits;
}

// Goes through both lists backwards, because what is drawn last lies on top, and stops at the
// first hit. Each call overwrites sorted_ and visits_.
Graphic* EventSystem::Raycast(const Vec2& screen) const {
    SortCanvases(sorted_);
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        visits_.clear();
        CanvasWalker::Collect(**it, visits_);
        for (auto v = visits_.rbegin(); v != visits_.rend(); ++v)
            if (Hits(*v, **it, screen)) return v->graphic;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(const Vec2& screen) const {
    return Raycast(screen) != nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    // Without an Input service the answer is false; this query does not create one.
    const Input* input = world_.FindService<Input>();
    return input && IsPointerOverUI(input->PointerPosition());
}

void EventSystem::OnPhase(FramePhase phase, World&) {
    if (phase != FramePhase::Input) return;
    // Hit tests compare the pointer with laid out rectangles, so the layouts come before any ray
    // cast.
    UpdateLayouts();
    Process();
}

// The delta is measured from lastPosition_, so the event has to be made before Move advances it.
// With no hit, the camera keeps its default.
PointerEventData EventSystem::MakeEvent(const Vec2& position) const {
    PointerEventData e;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.delta = position - lastPosition_;
    e.hit = Raycast(position);
    if (e.hit)
        if (const Canvas* canvas = e.hit->GetCanvas()) e.camera = canvas->EventCamera();
    return e;
}

void EventSystem::Process() {
    const Input& input = world_.GetService<Input>();
    const Vec2 pos = input.PointerPosition();
    if (input.PointerDown()) {
        // Both positions are set before MakeEvent reads them, so a press starts with a delta of
        // zero.
        pressPosition_ = lastPosition_ = pos;
        Press(MakeEvent(pos));
    } else if (input.PointerUp()) {
        Release(MakeEvent(pos));
    } else if (input.PointerHeld() && pos != lastPosition_) {
        // Filled in by hand instead of through MakeEvent, which saves a ray cast on each move; the
        // hit and camera keep their defaults.
        PointerEventData e;
        e.position = pos;
        e.pressPosition = pressPosition_;
        e.delta = pos - lastPosition_;
        Move(e);
    }
    if (input.Wheel() != 0) {
        PointerEventData e = MakeEvent(pos);
        e.scrollDelta = input.Wheel();
        Scroll(e);
    }
}

void EventSystem::Press(const PointerEventData& e) {
    SceneObject* object = e.hit ? &e.hit->GameObject() : nullptr;
    // A component that handles just clicks also counts as pressed, since Release compares the
    // click target with press_.
    press_ = FindUp(object, [](Component* c) {
        return dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerClickHandler*>(c);
    });
    // Searched separately from the press, so a button inside a scroll view can take the press
    // while the view gets the drag.
    drag_ = FindHandler<DragHandler>(object);
    dragging_ = false;
    clickEligible_ = static_cast<bool>(press_);
    // Called last, so PressedHandler() already reports this press from inside the handler.
    if (auto* h = Live<PointerDownHandler>(press_)) h->OnPointerDown(e);
}

void EventSystem::Move(const PointerEventData& e) {
    lastPosition_ = e.position;
    DragHandler* drag = Live<DragHandler>(drag_);
    if (!drag) {
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        // The distance is taken from the press, not from the last move. With a threshold of 10, a
        // press at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
        if (glm::length(e.position - pressPosition_) < dragThreshold) return;
        dragging_ = true;
        // When one component is both targets it keeps its press, and a click can still follow the
        // drag.
        if (press_ && press_.Get() != drag_.Get()) {
            // The drag belongs to something further up (a scroll view): the press is over.
            if (auto* up = Live<PointerUpHandler>(press_)) up->OnPointerUp(e);
            press_.Reset();
            clickEligible_ = false;
        }
        drag->OnBeginDrag(e);
        // OnBeginDrag may have disabled or destroyed the target, so it is looked up again before
        // OnDrag.
        if (!(drag = Live<DragHandler>(drag_))) return;
    }
    drag->OnDrag(e);
}

void EventSystem::Release(const PointerEventData& e) {
    // Movement that arrives together with the release goes through Move first. It may start a drag
    // and clear press_, in which case the calls below send no second release and no click.
    if (e.position != lastPosition_) {
        PointerEventData moved = e;
        Move(moved);
    }
    if (auto* up = Live<PointerUpHandler>(press_)) up->OnPointerUp(e);
    if (clickEligible_ && press_) {
        // The nearest click handler under the release must be the pressed component itself. If a
        // child that handles only presses sits in a clickable parent, press_ is the child, the
        // search finds the parent, and no click is sent.
        Component* over = FindHandler<PointerClickHandler>(e.hit ? &e.hit->GameObject() : nullptr);
        if (over && over == press_.Get())
            if (auto* click = Live<PointerClickHandler>(press_)) click->OnPointerClick(e);
    }
    if (dragging_)
        if (auto* drag = Live<DragHandler>(drag_)) drag->OnEndDrag(e);
    // The state is cleared after the handlers, so Dragging() still holds inside OnEndDrag.
    press_.Reset();
    drag_.Reset();
    dragging_ = false;
    clickEligible_ = false;
}

void EventSystem::Scroll(const PointerEventData& e) {
    // With nothing under the pointer the search gives null, the cast keeps it null and the wheel
    // is ignored.
    Component* target = FindHandler<ScrollHandler>(e.hit ? &e.hit->GameObject() : nullptr);
    if (auto* h = dynamic_cast<ScrollHandler*>(target)) h->OnScroll(e);
}

}  // namespace eng
