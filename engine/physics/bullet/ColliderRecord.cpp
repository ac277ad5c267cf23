/*
 * Gives the simulation the box of one collider in one of two forms. For a collider with a body, it
 * is a box in the body's frame, from which the body builds its shape; for a solid one without, a
 * static Bullet object placed in the world. Both forms remember the last box and compare against
 * it, so callers learn whether anything really changed.
 */
#include "engine/physics/bullet/ColliderRecord.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace eng {

namespace {
// A mirrored scale gives negative halves: 0.5 scaled by -2 is -1 and becomes 1. The lower limit
// keeps flat boxes from having zero thickness.
Vec3 ClampHalf(const Vec3& half) {
    return glm::max(glm::abs(half), Vec3(tuning::kMinHalfExtent));
}
}  // namespace

ColliderRecord::ColliderRecord(Collider& collider, uint64_t serial)
    : collider_(&collider),
      transform_(&collider.GetTransform()),
      serial_(serial),
      trigger_(collider.IsTrigger()) {}

ColliderRecord::~ColliderRecord() = default;

// A static object must have gone through DestroyStaticObject before this, because the reset frees
// it without telling the world.
void ColliderRecord::Rebind(Collider& collider, uint64_t serial) {
    collider_ = &collider;
    transform_ = &collider.GetTransform();
    serial_ = serial;
    trigger_ = collider.IsTrigger();
    body_ = nullptr;
    bodyBox_ = Obb{};
    staticBox_ = Obb{};
    staticDirty_ = false;
    staticObject_.reset();
    staticShape_.reset();
}

int ColliderRecord::Layer() const {
    return collider_->GameObject().Layer();
}

bool ColliderRecord::ComputeBodyBox(const Transform& bodyTransform, Obb& out) const {
    // Walks up to the body composing local poses, with lossy (per-axis) scale as transforms do.
    Vec3 p(0);
    Quat q(1, 0, 0, 0);
    Vec3 s(1);
    // A collider at (1, 0, 0) under an unrotated parent at (0, 3, 0) with scale 2 ends at (2, 3,
    // 0). On the body's own object the loop does not run and the offset stays zero.
    for (const Transform* t = transform_; t != &bodyTransform; t = t->Parent()) {
        // The root was passed without meeting the body; out is left untouched.
        if (!t) return false;
        p = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * p);
        q = t->LocalRotation() * q;
        s = t->LocalScale() * s;
    }
    // A Bullet body has no scale of its own, so the body's scale is worked into offset and size.
    const Vec3 bodyScale = bodyTransform.LossyScale();
    p *= bodyScale;
    s *= bodyScale;
    const Obb local = collider_->LocalBox();
    out.center = p + q * (local.center * s);
    out.rotation = q * local.rotation;
    out.half = ClampHalf(local.half * s);
    return true;
}

// Also false when the collider is no longer below the body, in which case the old box stays.
bool ColliderRecord::RefreshBodyBox(const Transform& bodyTransform) {
    Obb box;
    if (!ComputeBodyBox(bodyTransform, box) || box == bodyBox_) return false;
    bodyBox_ = box;
    return true;
}

Obb ColliderRecord::WorldBoxClamped() const {
    Obb box = collider_->WorldBox();
    box.half = ClampHalf(box.half);
    return box;
}

void ColliderRecord::CreateStaticObject(btCollisionWorld& world) {
    if (staticObject_) return;
    staticBox_ = WorldBoxClamped();
    staticShape_ = std::make_unique<btBoxShape>(ToBt(staticBox_.half));
    staticObject_ = std::make_unique<btCollisionObject>();
    staticObject_->setCollisionShape(staticShape_.get());
    staticObject_->setWorldTransform(ToBt(staticBox_.center, staticBox_.rotation));
    staticObject_->setCollisionFlags(staticObject_->getCollisionFlags() |
                                     btCollisionObject::CF_STATIC_OBJECT);
    staticObject_->setUserPointer(this);
    staticObject_->setUserIndex(static_cast<int>(ObjectKind::StaticCollider));
    // Static objects meet everything but each other, which spares Bullet pairs that can never
    // move.
    world.addCollisionObject(staticObject_.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // As Bullet does for static rigid bodies: an awake static object would have every sleeping body on
    // it checked for contacts each step.
    staticObject_->setActivationState(ISLAND_SLEEPING);
    staticDirty_ = false;
}

void ColliderRecord::DestroyStaticObject(btCollisionWorld& world) {
    if (!staticObject_) return;
    // The world lets go first, then the object is freed, and last the shape it points at.
    world.removeCollisionObject(staticObject_.get());
    staticObject_.reset();
    staticShape_.reset();
}

bool ColliderRecord::SyncStaticObject(btCollisionWorld& world, Vec3& oldMin, Vec3& oldMax) {
    if (!staticObject_) return false;
    // The dirty mark covers changes that do not touch the transform. The transform's own flag is
    // read here but not cleared.
    if (!staticDirty_ && !transform_->HasChanged()) return false;
    staticDirty_ = false;
    const Obb box = WorldBoxClamped();
    if (box == staticBox_) return false;
    // Must come before staticBox_ is replaced, as the old bounds are computed from it. They are
    // filled in only when the result is true.
    StaticBounds(oldMin, oldMax);
    staticBox_ = box;
    SetBoxHalfExtents(*staticShape_, ToBt(box.half));
    staticObject_->setWorldTransform(ToBt(box.center, box.rotation));
    world.updateSingleAabb(staticObject_.get());
    return true;
}

void ColliderRecord::StaticBounds(Vec3& min, Vec3& max) const {
    Bounds(staticBox_, min, max);
}

}  // namespace eng
