/*
 * Keeps the settings of a body on the component and passes them on to its simulation record while
 * it has one. A setter stores its value first, so a change made outside the simulation is kept for
 * the next record, which reads mass, friction, gravity use and kinematic mode back from here.
 * Forces, velocities and sleep have no such copy: without a record those calls do nothing, and the
 * velocity getters return zero.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyRecord.h"

namespace eng {

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (record_ && physics_) physics_->UnregisterBody(*record_, true);
}

void Rigidbody::OnEnable() {
    // Other methods use physics_ after testing only record_, so it must be set before a record can
    // exist.
    physics_ = &GetWorld().GetService<PhysicsWorld>();
    physics_->RegisterBody(*this);
}

void Rigidbody::OnDisable() {
    if (record_) physics_->UnregisterBody(*record_);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN, which fails every comparison, is refused too. Zero must stay out
    // because AddForce divides impulses by the mass.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '" + GameObject().Name() + "': mass must be positive, got " +
                   std::to_string(mass) + "; keeping " + std::to_string(mass_));
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    if (record_) physics_->MassChanged(*record_);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (record_) physics_->KinematicChanged(*record_);
}

void Rigidbody::SetFriction(float friction) {
    if (!(friction >= 0 && friction <= 1)) {
        Log::Error("Rigidbody on '" + GameObject().Name() + "': friction must be 0..1, got " +
                   std::to_string(friction) + "; keeping " + std::to_string(friction_));
        return;
    }
    friction_ = friction;
    if (record_) record_->ApplyFriction();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    if (!record_) return;
    record_->ApplyGravity(physics_->Gravity());
    // A sleeping body is not integrated, so without this it would hang where it is despite its new
    // gravity.
    if (useGravity) record_->Wake();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!record_ || kinematic_) return;
    if (!Finite(force)) {
        Log::Error("Rigidbody on '" + GameObject().Name() + "': AddForce needs a finite vector; ignored");
        return;
    }
    // With mass 2 and a vector of 6, Force accelerates by 3, Acceleration sends a force of 12 and
    // so accelerates by 6, Impulse adds 3 to the velocity and VelocityChange adds 6.
    switch (mode) {
        case ForceMode::Force:
            record_->ApplyForce(force);
            break;
        case ForceMode::Acceleration:
            record_->ApplyForce(force * mass_);
            break;
        case ForceMode::Impulse:
            record_->AddVelocity(force / mass_);
            break;
        case ForceMode::VelocityChange:
            record_->AddVelocity(force);
            break;
    }
}

Vec3 Rigidbody::Velocity() const {
    return record_ ? record_->Velocity() : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (record_ && !kinematic_ && Finite(v)) record_->SetVelocity(v);
}

Vec3 Rigidbody::AngularVelocity() const {
    return record_ ? record_->AngularVelocity() : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (record_ && !kinematic_ && Finite(w)) record_->SetAngularVelocity(w);
}

void Rigidbody::WakeUp() {
    if (record_) record_->Wake();
}

void Rigidbody::Sleep() {
    if (record_) record_->Sleep();
}

bool Rigidbody::IsSleeping() const {
    return !record_ || record_->Sleeping();
}

}  // namespace eng
