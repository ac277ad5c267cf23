/*
 * Moves a content rectangle inside a viewport, doing its arithmetic in the viewport's local space.
 * Pointer events and the normalized setters work out a delta and hand it to MoveContent, which
 * shifts the content and raises the signal. OffsetToFit supplies the correction that the movement
 * types apply in their own ways. Update measures velocity while a drag lasts and afterwards spends
 * it on coasting or springing back, so OnBeginDrag has to record the start positions before OnDrag
 * can use them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"

namespace eng {

namespace {

// How far the content shows when pulled `over` past its edge: less and less as it is pulled further.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of over and approaches viewSize without reaching it: with viewSize
    // 100, a pull of 100 shows 5500 / 155, about 35.
    return viewSize * over * 0.55f / (viewSize + std::fabs(over) * 0.55f);
}

// A critically damped spring towards target, reaching it in about smoothTime.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the time given is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

RectTransform* ScrollRect::Content() const {
    return content_ ? content_->TransformAs<RectTransform>() : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content ? &content->Owner() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    if (viewport_) return viewport_->TransformAs<RectTransform>();
    return GameObject().TransformAs<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport ? &viewport->Owner() : nullptr;
    // Asks Viewport() instead of using the argument, so that passing null puts the mask on the
    // scroll view's own object.
    EnsureMask(Viewport());
}

void ScrollRect::EnsureMask(RectTransform* viewport) {
    if (viewport && !viewport->Owner().GetComponent<RectMask2D>())
        viewport->Owner().AddComponent<RectMask2D>();
}

void ScrollRect::Start() {
    EnsureMask(Viewport());
}

void ScrollRect::OnDisable() {
    // A drag cut short here would otherwise still be flagged after enabling, and Update would keep
    // measuring instead of springing back.
    dragging_ = false;
    velocity_ = Vec2(0);
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    return view ? view->Rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = Viewport();
    const RectTransform* content = Content();
    if (!view || !content) return {};
    Vec3 corners[4];
    content->GetWorldCorners(corners);
    // Limits start inverted; taking all four corners keeps the bounds right when the content is
    // rotated or scaled against the viewport.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& c : corners) {
        const Vec2 p(view->InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Vec2 ScrollRect::OffsetToFit(const Vec2& delta) const {
    Vec2 offset(0);
    if (movementType == Movement::Unrestricted || !Content()) return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vec2 pivot = Content()->Pivot();
    for (int i = 0; i < 2; ++i) {
        if (AxisMask()[i] == 0) continue;
        float lo = content.Min()[i] + delta[i], size = content.Size()[i];
        const float viewLo = view.Min()[i], viewSize = view.Size()[i];
        // Short content is treated as if it filled the view, with the spare room shared out by the
        // pivot. For a view of 0..200, a content of 50 and a pivot of 1, a content low edge of 150
        // becomes 0 and needs no offset, so it rests at the top.
        if (size < viewSize) {
            lo -= (viewSize - size) * pivot[i];
            size = viewSize;
        }
        // Size is now at least viewSize, so a gap can be open at one end only and the order of the
        // tests does not matter.
        if (lo > viewLo) {
            offset[i] = viewLo - lo;
        } else if (lo + size < viewLo + viewSize) {
            offset[i] = viewLo + viewSize - (lo + size);
        }
    }
    return offset;
}

Vec2 ScrollRect::ContentPosition() const {
    const RectTransform* view = Viewport();
    const RectTransform* content = Content();
    return view && content ? Vec2(view->InverseTransformPoint(content->Position())) : Vec2(0);
}

void ScrollRect::MoveContent(const Vec2& delta) {
    RectTransform* view = Viewport();
    RectTransform* content = Content();
    if (!view || !content || delta == Vec2(0)) return;
    // Subtracting the transformed origin cancels the viewport's translation and leaves its
    // rotation and scale. A zero delta has already returned, so listeners hear nothing when the
    // content stays put.
    const Vec3 worldDelta = view->TransformPoint(Vec3(delta, 0)) - view->TransformPoint(Vec3(0));
    content->SetPosition(content->Position() + worldDelta);
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Rect view = ViewBounds(), content = ContentBounds();
    Vec2 out(0);
    for (int i = 0; i < 2; ++i) {
        // With a view of 0..100 and a content from -150 to 150, hidden is 200 and the result 0.75.
        // Content that does not exceed the view has no range to divide by and reports 0 or 1.
        const float hidden = content.Size()[i] - view.Size()[i];
        out[i] = hidden > 0 ? (view.Min()[i] - content.Min()[i]) / hidden
                            : (view.Min()[i] > content.Min()[i] ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    const Rect view = ViewBounds(), content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    Vec2 delta(0);
    // Inverts the formula of NormalizedPosition. The value is not clamped here; clearing the
    // velocity keeps coasting from carrying the content off the new place.
    delta[axis] = view.Min()[axis] - value * hidden - content.Min()[axis];
    velocity_[axis] = 0;
    MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    // Each axis moves separately, so onValueChanged can run twice, the first time with the old y.
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

bool ScrollRect::PointerToViewport(const PointerEventData& e, Vec2& local) const {
    const RectTransform* view = Viewport();
    const Canvas* canvas = GameObject().GetComponentInParent<Canvas>();
    return view && RectUtility::ScreenPointToLocalPointInRectangle(
                       *view, e.position, canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // pointerStart_ and contentStart_ form a pair taken at one moment; OnDrag measures from them.
    if (!Content() || !PointerToViewport(e, pointerStart_)) return;
    dragging_ = true;
    velocity_ = Vec2(0);
    contentStart_ = lastPosition_ = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vec2 pointer;
    if (!dragging_ || !PointerToViewport(e, pointer)) return;
    const Vec2 current = ContentPosition();
    // Measured from the start of the drag, not from the last event, so the resistance added below
    // does not pile up from one event to the next.
    Vec2 target = contentStart_ + (pointer - pointerStart_) * AxisMask();
    target += current * (Vec2(1) - AxisMask());  // locked axes stay
    // The signed distance past the limit; target - over lies exactly on the edge. Elastic then
    // adds back the softened part, so 100 past the edge of a 100-unit view shows as about 35.
    const Vec2 over = -OffsetToFit(target - current);
    if (movementType == Movement::Clamped) {
        target -= over;
    } else if (movementType == Movement::Elastic) {
        const Vec2 viewSize = ViewBounds().Size();
        for (int i = 0; i < 2; ++i)
            if (over[i] != 0) target[i] += -over[i] + Rubber(over[i], viewSize[i]);
    }
    MoveContent(target - current);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (!Content()) return;
    // The wheel turned away from the user shows what is above (or to the left).
    Vec2 delta(0);
    // The wheel has one value, so vertical takes it when both axes are enabled.
    if (vertical) {
        delta.y = -e.scrollDelta * scrollSensitivity;
    } else if (horizontal) {
        delta.x = e.scrollDelta * scrollSensitivity;
    }
    // Elastic overshoot is left alone here, for Update to spring back.
    if (movementType == Movement::Clamped) delta += OffsetToFit(delta);
    velocity_ = Vec2(0);
    MoveContent(delta);
}

void ScrollRect::Update() {
    if (!Content()) return;
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (dt <= 0) return;
    const Vec2 position = ContentPosition();
    if (dragging_) {
        if (inertia) {
            const Vec2 measured = (position - lastPosition_) / dt;
            // Smooths the velocity over several frames: at dt = 0.02 a fifth of the difference is
            // taken in. The cap stops frames longer than 0.1 s from overshooting the measured
            // value.
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
        }
        lastPosition_ = position;
        return;
    }
    const Vec2 offset = OffsetToFit(Vec2(0));
    Vec2 delta(0);
    for (int i = 0; i < 2; ++i) {
        if (AxisMask()[i] == 0) continue;
        // The spring starts from the velocity the drag left, and takes precedence over coasting
        // until the axis is back within its limits.
        if (movementType == Movement::Elastic && offset[i] != 0) {
            const float next =
                SpringTowards(position[i], position[i] + offset[i], velocity_[i], elasticity, dt);
            delta[i] = next - position[i];
        } else if (inertia) {
            // Raising to dt makes the slowdown independent of frame rate: at 0.135, 13.5% of the
            // speed is left after one second. Below 1 unit per second it is cut to zero, since the
            // decay alone would not end.
            velocity_[i] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[i]) < 1) velocity_[i] = 0;
            delta[i] = velocity_[i] * dt;
        } else {
            velocity_[i] = 0;
        }
    }
    if (movementType == Movement::Clamped) {
        // Corrects the move before it is made, and stops the axis that met its edge so it does not
        // keep pushing against it.
        const Vec2 fix = OffsetToFit(delta);
        delta += fix;
        for (int i = 0; i < 2; ++i)
            if (fix[i] != 0) velocity_[i] = 0;
    }
    MoveContent(delta);
    lastPosition_ = ContentPosition();
}

}  // namespace eng
