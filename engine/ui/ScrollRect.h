#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform;

// A scroll view: the content rectangle moves inside the viewport (which clips it: a RectMask2D is
// added to the viewport when it has none) by dragging and by the mouse wheel. Elastic movement lets
// the content be pulled past its edges with resistance and springs it back (over about `elasticity`
// seconds); Clamped keeps it inside; Unrestricted does neither. After a drag the content coasts
// (inertia), slowing by decelerationRate per second. Movement runs on unscaled time.
//
// A content smaller than the viewport rests at the side its pivot names (a pivot of (0.5, 1) keeps a
// short list at the top). The drag is caught wherever the pointer hits a raycast target on the scroll
// view's object or below it (buttons in the content pass drags on to the scroll view).
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // canvas units per wheel notch
    // Runs with the normalized position whenever the content moves.
    Signal<Vec2> onValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The viewport; the scroll view's own rectangle when none was set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);

    // 0..1 per axis: 0 shows the left / bottom end, 1 the right / top end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    const Vec2& Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by delta, must move again to sit inside its limits.
    Vec2 OffsetToFit(const Vec2& delta) const;
    Vec2 ContentPosition() const;
    void MoveContent(const Vec2& delta);
    void SetNormalized(int axis, float value);
    bool PointerToViewport(const PointerEventData& e, Vec2& local) const;
    Vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    void EnsureMask(RectTransform* viewport);

    Ref<SceneObject> content_;
    Ref<SceneObject> viewport_;
    bool dragging_ = false;
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 velocity_{0};
    Vec2 lastPosition_{0};
};

}  // namespace eng
