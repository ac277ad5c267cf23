#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class BodyRecord;
class PhysicsWorld;

// How AddForce applies its vector.
enum class ForceMode {
    Force,           // a force (N) over the next step
    Acceleration,    // an acceleration over the next step, whatever the mass
    Impulse,         // an instant change of momentum
    VelocityChange,  // an instant change of velocity, whatever the mass
};

// A rigid body on its object. Its shape is made of the enabled non-trigger colliders on the object and
// below it (see Collider). While the component is enabled on an active object it is simulated; switched
// off (the object deactivated, pooled or destroyed) it leaves the simulation, and when it comes back it
// starts at its transform's pose with zero velocity.
// A dynamic body moves its transform; the game moving the transform teleports it (velocity kept).
// A kinematic body follows its transform: it shoves dynamic bodies out of its way but does not hand them
// its own speed, so a tile tweened out of a heap does not throw its neighbours.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Mass must be positive and finite; anything else is refused with a log line.
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    // Switching in either direction zeroes the velocity; switching on wakes the bodies around it.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Friction of the body's surfaces, 0..1 (Bullet's default 0.5); a contact takes the product of the two
    // surfaces', a static collider counting 0.5. Out-of-range values are refused with a log line.
    float Friction() const { return friction_; }
    void SetFriction(float friction);

    // Ignored by kinematic bodies and bodies outside the simulation. Wakes the body.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& w);

    void WakeUp();
    // A dynamic body rests where it lies until something wakes it (a pose restored from a save).
    void Sleep();
    // True when asleep, and when not in the simulation at all.
    bool IsSleeping() const;
    bool InSimulation() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: the simulation's side, null while not enabled.
    BodyRecord* Record() const { return record_; }

private:
    friend class PhysicsWorld;

    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float friction_ = 0.5f;
    BodyRecord* record_ = nullptr;  // owned by the PhysicsWorld while enabled
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace eng
