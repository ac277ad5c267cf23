#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class BodyRecord;
class Collider;
class ColliderRecord;
class Rigidbody;
class World;

// The simulation of one World (a Service: world.GetService<PhysicsWorld>()), on Bullet.
// Each frame, in the physics phase, it runs fixed steps of FixedDeltaTime (1/50 s) of scaled time, at
// most 5 (the rest of a long frame is dropped), none while the time scale is 0. A step:
//   1. bodies and colliders enabled, changed or switched since the last step are brought in;
//   2. kinematic bodies take their transforms' poses, dynamic bodies whose transform the game moved are
//      teleported there, colliders whose transform changed (a child scaled 0 -> 1, say) are resized;
//   3. Bullet steps;  4. awake dynamic bodies write their poses to their transforms;
//   5. trigger overlaps are recomputed and the enter/exit events dispatched: exits first, then enters,
//      each in the order the triggers, then the other colliders, were enabled.
// A trigger reports the non-trigger colliders it overlaps, except those of its own body and, when it
// has no body, static ones. An event goes to the enabled components of the trigger's object and of its
// body's object, with the other collider, and likewise to the other collider's object and body's object,
// with the trigger (each object once): a tile hears both its own trigger's events and those of the
// triggers its collider is in (Collider::IsTrigger on `other` tells them apart). When a collider is
// disabled, deactivated or destroyed, the exits of its overlaps are dispatched at once, while both
// colliders still exist; a switched-off or destroyed object hears nothing itself.
// Same inputs on the same binary give bit-identical results.
class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnPhase(FramePhase phase, World& world) override;
    void OnWorldShutdown() override;

    const Vec3& Gravity() const;
    // Reaches every body, sleeping ones included (they keep sleeping until something wakes them).
    void SetGravity(const Vec3& gravity);

    // Closest hit of a non-trigger collider whose object's layer is in layerMask (bit 1 << layer). Sees
    // what the game changed since the last step. A ray starting inside a box does not hit that box.
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit);

    // Brings the simulation up to date with the scene without stepping (the physics phase and ray casts
    // do this on their own).
    void SyncTransforms();

    uint64_t StepCount() const;
    int BodyCount() const;       // enabled bodies
    int AwakeBodyCount() const;  // enabled dynamic bodies that are not asleep

    // Engine-internal, used by Rigidbody and Collider. `quiet` (a component going away in its
    // destructor): no events, nothing woken.
    BodyRecord& RegisterBody(Rigidbody& body);
    void UnregisterBody(BodyRecord& record, bool quiet = false);
    void KinematicChanged(BodyRecord& record);
    void MassChanged(BodyRecord& record);
    ColliderRecord& RegisterCollider(Collider& collider);
    void UnregisterCollider(ColliderRecord& record, bool quiet = false);
    void ColliderShapeChanged(ColliderRecord& record);

private:
    struct Impl;

    void Step(float dt);
    void CommitChanges();
    void WriteBack();
    void WakeAround(const Vec3& min, const Vec3& max);
    void WakeAroundBody(BodyRecord& record);
    BodyRecord* FindBody(const Collider& collider) const;
    void Assign(ColliderRecord& collider, BodyRecord* body);
    void EraseStatic(ColliderRecord& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
