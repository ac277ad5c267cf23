#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace eng {

// The transform of an interface element: a rectangle placed relative to its parent's rectangle.
//
// The local position of the Transform is the one source of truth. The anchored position is derived
// from it: it is the pivot's offset from the anchor reference point (the point of the parent's anchor
// rectangle at the pivot's fraction). So tweens and anything else that moves the transform keep the
// anchored position consistent without knowing about rectangles.
//
// Setting anchors or the pivot keeps the anchored position (the rectangle moves, as in a script).
// Changing a rectangle's size keeps the anchored positions of its children, so elements anchored to an
// edge stay on that edge when the screen is resized. A fresh element parented at creation
// (World::CreateObjectWith<RectTransform>(name, parent)) starts with anchored position zero. Later
// re-parenting behaves like any transform: the local or the world position is kept.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(SceneObject& owner) : Transform(owner, true) {}
    // `t` as a RectTransform, or null when it is none (or null).
    static RectTransform* Of(Transform* t) {
        return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(const Vec2& v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(const Vec2& v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(const Vec2& min, const Vec2& max);
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& pivot);
    const Vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& size);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& p);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }
    void SetOffsetMin(const Vec2& v);
    void SetOffsetMax(const Vec2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    eng::Rect Rect() const;
    Vec2 Size() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 (&corners)[4]) const;
    void GetWorldCorners(Vec3 (&corners)[4]) const;

    // The parent as a RectTransform, or null (a root, or a parent that is a plain transform).
    RectTransform* ParentRect() const;

    // A template whose copies have a RectTransform root (interface prefabs).
    static Template MakeTemplate(std::string name, Template::Builder build);

protected:
    void OnParentChanged() override;

private:
    struct Saved {
        RectTransform* rect;
        Vec2 anchored;
    };
    Vec2 AnchorReference() const;
    bool SizeFollowsParent() const { return anchorMin_ != anchorMax_; }
    // Records the anchored positions that a layout change of this rectangle must keep.
    void SaveChildren(std::vector<Saved>& out) const;
    static void Restore(const std::vector<Saved>& saved);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100, 100};
    bool everParented_ = false;
};

}  // namespace eng
