#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Obb.h"

namespace eng {

class ColliderRecord;
class PhysicsWorld;
class Rigidbody;

// Base of the collider components. An enabled, non-trigger collider on an object with a Rigidbody, or
// below one, is part of the nearest such body (at its pose and lossy scale relative to the body); with
// no Rigidbody above it, it is static. A trigger collider never touches anything: it reports
// OnTriggerEnter/OnTriggerExit with the non-trigger colliders it overlaps (see PhysicsWorld).
// A collider picks its body when it is enabled: after moving it under another body, disable and
// enable it again.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The body this collider belongs to, or null when static (or not enabled).
    Rigidbody* AttachedRigidbody() const;

    // The shape in the collider's own space: a box of `size` around `center`.
    virtual Obb LocalBox() const = 0;
    // The shape in the world, from the transforms (lossy scale included).
    Obb WorldBox() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: the simulation's side, null while not enabled.
    ColliderRecord* Record() const { return record_; }

protected:
    // Subclasses call this when their shape's numbers change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    ColliderRecord* record_ = nullptr;  // owned by the PhysicsWorld while enabled
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace eng
