/*
 * Ties a collider component to its record in the simulation: enabling registers it, disabling
 * unregisters it, and changes are passed on only while record_ is set. PhysicsWorld sets and
 * clears that pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/ColliderRecord.h"

namespace eng {

Collider::~Collider() {
    // Quiet mode also avoids WorldBox(), which would call the pure virtual LocalBox() after the
    // derived part is gone.
    if (record_ && physics_) physics_->UnregisterCollider(*record_, true);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    if (!record_) {
        trigger_ = trigger;
        return;
    }
    // A solid collider and a trigger live in different places: leave, then come back as the other.
    physics_->UnregisterCollider(*record_);
    trigger_ = trigger;
    // Unregistering can run exit listeners that disable, destroy or re-register this collider, so
    // its state is checked again.
    if (IsActiveAndEnabled() && !DestroyQueued() && !record_) physics_->RegisterCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return record_ && record_->Body() ? &record_->Body()->Component() : nullptr;
}

Obb Collider::WorldBox() const {
    const Transform& t = GetTransform();
    const Obb local = LocalBox();
    const Vec3 scale = t.LossyScale();
    const Quat rotation = t.Rotation();
    // A mirrored scale must not give negative extents: half 0.5 at scale -2 becomes 1.
    return {t.Position() + rotation * (local.center * scale), rotation * local.rotation,
            glm::abs(local.half * scale)};
}

void Collider::OnEnable() {
    physics_ = &GetWorld().GetService<PhysicsWorld>();
    physics_->RegisterCollider(*this);
}

void Collider::OnDisable() {
    if (record_) physics_->UnregisterCollider(*record_);
}

void Collider::ShapeChanged() {
    if (record_) physics_->ColliderShapeChanged(*record_);
}

}  // namespace eng
