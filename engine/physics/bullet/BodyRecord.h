#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btBoxShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace eng {

class ColliderRecord;
class Rigidbody;
class Transform;

// The simulation's side of one enabled Rigidbody: the Bullet body and the shape built from its
// colliders. Owned by PhysicsWorld from the component's OnEnable to its OnDisable.
// The shape is a plain box when the body has a single collider centred on it without rotation (the
// usual tile), a compound otherwise, and an empty compound without colliders.
class BodyRecord {
public:
    BodyRecord(Rigidbody& rigidbody, uint64_t serial);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;
    // Made anew for another component (a record kept after its body was switched off): a fresh Bullet
    // body, as the constructor makes it, while the lists keep their room.
    void Rebind(Rigidbody& rigidbody, uint64_t serial);

    Rigidbody& Component() const { return *rigidbody_; }
    uint64_t Serial() const { return serial_; }
    btRigidBody& Body() { return *body_; }
    const btRigidBody& Body() const { return *body_; }
    bool InWorld() const { return inWorld_; }
    // As simulated (a switch of the component takes effect at the next commit).
    bool SimulatedKinematic() const { return kinematic_; }

    // Solid colliders only, kept in the order they were enabled.
    void Attach(ColliderRecord& collider);
    void Detach(ColliderRecord& collider);
    const std::vector<ColliderRecord*>& Colliders() const { return colliders_; }

    // Colliders, mass or kinematic mode changed: rebuilt at the next Commit.
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void Commit(btDiscreteDynamicsWorld& world, const Vec3& gravity);
    void RemoveFromWorld(btDiscreteDynamicsWorld& world);

    // Takes the game's changes since the last sync: a moved transform (teleport, or the kinematic
    // target), resized or moved colliders; then clears those transforms' change flags.
    void SyncFromTransforms(btDiscreteDynamicsWorld& world, const Vec3& gravity);
    // Kinematic bodies that did not move since the last step sleep, so they do not wake what they touch.
    void PrepareStep();
    // Awake dynamic bodies only; the colliders' flags that this raises are cleared at once (a body's own
    // motion does not change its colliders' boxes).
    void WriteBack();

    void ApplyGravity(const Vec3& gravity);
    void ApplyFriction();
    void ApplyForce(const Vec3& force);
    void AddVelocity(const Vec3& dv);
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    void StopMotion();
    void Wake();
    // A dynamic body goes to sleep where it is (at once, or when its next Commit adds it).
    void Sleep();
    bool Sleeping() const;

private:
    enum class ShapeKind { Empty, Box, Compound };

    void MakeBody();

    ShapeKind WantedKind() const;
    bool ShapeFits() const;
    void RefreshBoxes();
    void Teleport(btDiscreteDynamicsWorld& world, const btTransform& pose);
    void BuildShape();
    void ResizeShape();
    void UpdateMass();
    void UpdateCcd();
    void ApplyMode();

    // What the per-step loops read comes first, to share cache lines.
    Transform* transform_;                        // the body's, cached
    std::vector<Transform*> colliderTransforms_;  // colliders_[i]'s transform
    std::unique_ptr<btRigidBody> body_;
    bool inWorld_ = false;
    bool kinematic_ = false;
    bool kinematicMoved_ = false;
    bool everAdded_ = false;
    bool sleepOnCommit_ = false;
    bool dirty_ = true;
    ShapeKind kind_ = ShapeKind::Empty;
    std::vector<ColliderRecord*> colliders_;
    Rigidbody* rigidbody_;
    uint64_t serial_;
    std::unique_ptr<btCompoundShape> emptyShape_;  // Bullet wants a shape even with no collider
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<std::unique_ptr<btBoxShape>> boxes_;
};

}  // namespace eng
