#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Owned by its SceneObject; the
// parent/children links are non-owning (the World owns every object). World values are cached and
// recomputed lazily after any change up the chain.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }
    // An interface element's RectTransform. Asked many times a frame, where a dynamic_cast would compare
    // type names.
    bool IsRect() const { return rect_; }

    // Local values.
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World values.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* Root();
    // A direct child by name, or a path "a/b/c" of names below this transform.
    Transform* Find(std::string_view path) const;

    // Set whenever this transform or one above it changes; physics clears it after syncing.
    bool HasChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }

    // Used by physics to write a simulated pose without flagging a change by the game.
    void SetWorldPoseFromSimulation(const Vec3& p, const Quat& q);

protected:
    Transform(SceneObject& owner, bool rect) : owner_(&owner), rect_(rect) {}
    // Invalidates cached world values of this subtree.
    void MarkDirty();
    virtual void OnParentChanged() {}

private:
    void DetachFromParent();

    SceneObject* owner_;
    const bool rect_ = false;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 localToWorld_{1};
    mutable bool dirty_ = true;
    bool changed_ = true;
};

}  // namespace eng
