#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Obb.h"

class btBoxShape;
class btCollisionObject;
class btCollisionWorld;

namespace eng {

class BodyRecord;
class Collider;
class Transform;

// Tells Bullet collision objects apart through their user index.
enum class ObjectKind : int { Body = 1, StaticCollider = 2 };

// The simulation's side of one enabled collider: the body it belongs to (or its own static collision
// object when it has none), its box in the body's frame. Owned by PhysicsWorld from the collider's
// OnEnable to its OnDisable.
class ColliderRecord {
public:
    ColliderRecord(Collider& collider, uint64_t serial);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;
    // Made anew for another collider (a record kept after its collider was switched off).
    void Rebind(Collider& collider, uint64_t serial);

    Collider& Component() const { return *collider_; }
    Transform& GetTransform() const { return *transform_; }
    uint64_t Serial() const { return serial_; }
    // Fixed for the record's life: a collider switching between trigger and solid gets a new record.
    bool IsTrigger() const { return trigger_; }
    int Layer() const;

    BodyRecord* Body() const { return body_; }
    void SetBody(BodyRecord* body) { body_ = body; }

    // The box in the unscaled frame of `bodyTransform` (its lossy scale applied), clamped away from zero;
    // false when the collider is no longer below that transform.
    bool ComputeBodyBox(const Transform& bodyTransform, Obb& out) const;
    const Obb& BodyBox() const { return bodyBox_; }
    // Recomputes BodyBox; true when it changed.
    bool RefreshBodyBox(const Transform& bodyTransform);

    // The static collision object of a solid collider without a body.
    bool HasStaticObject() const { return staticObject_ != nullptr; }
    void CreateStaticObject(btCollisionWorld& world);
    void DestroyStaticObject(btCollisionWorld& world);
    // Follows the transform; true when the object moved or changed size, with the old bounds.
    bool SyncStaticObject(btCollisionWorld& world, Vec3& oldMin, Vec3& oldMax);
    void StaticBounds(Vec3& min, Vec3& max) const;
    void MarkStaticDirty() { staticDirty_ = true; }

private:
    Obb WorldBoxClamped() const;

    Collider* collider_;
    Transform* transform_;  // the collider's, cached: the sync loops touch it every step
    uint64_t serial_;
    bool trigger_;
    BodyRecord* body_ = nullptr;
    Obb bodyBox_;
    Obb staticBox_;
    bool staticDirty_ = false;
    std::unique_ptr<btBoxShape> staticShape_;
    std::unique_ptr<btCollisionObject> staticObject_;
};

}  // namespace eng
