/*
 * Derives size and anchored position from the parent rectangle on demand, and places elements by
 * writing the local position. The anchor, pivot and size setters share one pattern: record the
 * anchored positions that must survive, change the field, then write them back. This is needed
 * because children are measured from a reference point that moves with the parent's size and
 * pivot, while their stored local positions do not.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

RectTransform* RectTransform::ParentRect() const {
    return Of(Parent());
}

Vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    // Anchors take a share of the parent and sizeDelta adds to it: a parent 800 wide, anchors 0.25
    // to 0.75 and a delta of 20 give 420. Without a parent rectangle, sizeDelta is the whole size.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

eng::Rect RectTransform::Rect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vec2(0);
    const eng::Rect r = parent->Rect();
    // For a parent 800 wide with pivot 0.5, x starts at -400, so anchors both at 1 refer to 400,
    // the right edge.
    return r.Min() + r.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    const Vec2 local = AnchorReference() + p;
    SetLocalPosition({local.x, local.y, LocalPosition().z});
}

void RectTransform::SaveChildren(std::vector<Saved>& out) const {
    for (Transform* child : Children()) {
        auto* rect = Of(child);
        if (!rect) continue;
        out.push_back({rect, rect->AnchoredPosition()});
        // A child of fixed size keeps its own rectangle, so its children need nothing.
        if (rect->SizeFollowsParent()) rect->SaveChildren(out);
    }
}

void RectTransform::Restore(const std::vector<Saved>& saved) {
    for (const Saved& s : saved) s.rect->SetAnchoredPosition(s.anchored);
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // This element is saved too, since its own reference point depends on its anchors and pivot.
    std::vector<Saved> saved{{this, AnchoredPosition()}};
    SaveChildren(saved);
    anchorMin_ = min;
    anchorMax_ = max;
    Restore(saved);
}

void RectTransform::SetPivot(const Vec2& pivot) {
    if (pivot == pivot_) return;
    std::vector<Saved> saved{{this, AnchoredPosition()}};
    SaveChildren(saved);
    pivot_ = pivot;
    Restore(saved);
}

void RectTransform::SetSizeDelta(const Vec2& size) {
    if (size == sizeDelta_) return;
    // Only children are saved: this element's reference point does not depend on its own size.
    std::vector<Saved> saved;
    SaveChildren(saved);
    sizeDelta_ = size;
    Restore(saved);
}

void RectTransform::SetOffsetMin(const Vec2& v) {
    const Vec2 delta = v - OffsetMin();
    // The share of the move given to the pivot keeps the opposite corner still. With pivot 0.5, a
    // delta of 10 shrinks the size by 10 and shifts the anchored position by 5, so OffsetMax is
    // unchanged.
    const Vec2 anchored = AnchoredPosition() + delta * (Vec2(1) - pivot_);
    SetSizeDelta(sizeDelta_ - delta);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vec2& v) {
    const Vec2 delta = v - OffsetMax();
    // Mirrors SetOffsetMin: here the lower-left corner stays put.
    const Vec2 anchored = AnchoredPosition() + delta * pivot_;
    SetSizeDelta(sizeDelta_ + delta);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vec2 delta = sizeDelta_;
    // Solves the formula in Size for sizeDelta: 300 wanted under a parent of 800 with anchors 0 to
    // 1 gives -500.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(Vec3 (&corners)[4]) const {
    const eng::Rect r = Rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    GetLocalCorners(corners);
    const Mat4& m = LocalToWorld();
    for (Vec3& c : corners) c = Vec3(m * Vec4(c, 1));
}

void RectTransform::OnParentChanged() {
    // An element made under its parent starts on its anchors, whatever the parent's pivot is.
    const bool fresh = !everParented_ && LocalPosition() == Vec3(0);
    // Set on the first call whatever the outcome, so later re-parenting never resets a position.
    everParented_ = true;
    // Under a parent 200 wide with pivot 0, the default centre anchors turn this into a local x of
    // 100.
    if (fresh && Parent()) SetAnchoredPosition(Vec2(0));
}

Template RectTransform::MakeTemplate(std::string name, Template::Builder build) {
    return Template(std::move(name), std::move(build),
                    [](World& world, std::string objName, Transform* parent) -> SceneObject& {
                        return world.CreateObjectWith<RectTransform>(std::move(objName), parent);
                    });
}

}  // namespace eng
