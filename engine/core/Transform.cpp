/*
 * Stores poses as local values in a tree and derives world values from them. Local setters end in
 * MarkDirty, which flags the whole subtree, and LocalToWorld rebuilds a flagged matrix when next
 * read, asking the parent for its own first. World setters convert into the parent's space and
 * then store local values. SetParent and SetSiblingIndex also report to the World through
 * StructureChanged.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

// Parent and children hold raw pointers to this object, so both sides are unlinked; the children
// become roots.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        Mat4 local = glm::mat4_cast(localRotation_);
        // Scaling the columns of the rotation applies scale first, along the local axes, then
        // rotation, then translation.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1);
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

// A plain product per axis that ignores rotation, so it is only approximate when a rotated child
// sits below an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    // With the parent turned 90 degrees about Y, a world rotation of 120 about Y is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetWorldPoseFromSimulation(const Vec3& p, const Quat& q) {
    // One pass down the subtree instead of one per value: this runs for every awake body every step.
    if (parent_) {
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
        localPosition_ = parent_->InverseTransformPoint(p);
    } else {
        localRotation_ = glm::normalize(q);
        localPosition_ = p;
    }
    MarkDirty();
    // MarkDirty flagged the whole subtree; only this transform's flag is cleared, so its children
    // still report a change.
    changed_ = false;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

// Needs an invertible matrix, so no axis may have zero scale here or above.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1));
}

// Uses rotation alone: position and scale have no effect, and the length is kept.
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::MarkDirty() {
    changed_ = true;
    dirty_ = true;
    // Goes on below nodes that are already dirty, because ClearChanged may have reset changed_
    // there without the matrix being rebuilt.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the links change, while the old parent still defines the world pose.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const Vec3 scale = LossyScale();
    owner_->GetWorld().StructureChanged();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis takes the
        // world value instead of dividing.
        localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        dirty_ = true;
        SetRotation(rot);
        SetPosition(pos);
    }
    // Also needed when the local values are kept, since the new parent changes the world values.
    MarkDirty();
    OnParentChanged();
    owner_->OnHierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    owner_->GetWorld().StructureChanged();
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: with 4 children, index 4 becomes 3, the end of the remaining
    // three. SetAsLastSibling relies on this when it passes ChildCount.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->ChildCount());
}

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        // For "a/b" the name is "a" and "b" remains; without a slash, substr takes the whole rest.
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins and there is no going back: if it lacks the next name,
        // the result is null even when a later namesake has it.
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

}  // namespace eng
