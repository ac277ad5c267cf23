/*
 * Holds one Bullet body in step with its component, its transform and the colliders attached to
 * it. Attaching or detaching only marks the record dirty; Commit then brings shape, mode, mass and
 * gravity up to date and puts the body in the world. Around a step, SyncFromTransforms takes in
 * what the game moved, PrepareStep uses the kinematic move noted there, and WriteBack copies the
 * simulated pose to the transform. The shape, its boxes and the collider lists share one order, so
 * an index means the same collider in each of them.
 */
#include "engine/physics/bullet/BodyRecord.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ColliderRecord.h"

namespace eng {

namespace {
// The sign of w is ignored because q and -q are the same rotation. As w is the cosine of half the
// angle, a turn of up to about 0.16 degrees still counts as none.
bool IsCentred(const Obb& box) {
    constexpr float kTolerance = 1e-6f;
    return glm::all(glm::lessThanEqual(glm::abs(box.center), Vec3(kTolerance))) &&
           std::abs(box.rotation.w) >= 1.0f - kTolerance;
}
}  // namespace

BodyRecord::BodyRecord(Rigidbody& rigidbody, uint64_t serial)
    : transform_(&rigidbody.GetTransform()),
      rigidbody_(&rigidbody),
      serial_(serial),
      emptyShape_(std::make_unique<btCompoundShape>()) {
    MakeBody();
}

BodyRecord::~BodyRecord() = default;

void BodyRecord::MakeBody() {
    // There is no motion state (the null), so poses pass by hand through Commit, Teleport and
    // WriteBack. The inertia stays zero until UpdateMass.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody_->Mass(), nullptr, emptyShape_.get());
    info.m_linearDamping = tuning::kLinearDamping;
    info.m_angularDamping = tuning::kAngularDamping;
    info.m_linearSleepingThreshold = tuning::kLinearSleepThreshold;
    info.m_angularSleepingThreshold = tuning::kAngularSleepThreshold;
    info.m_friction = rigidbody_->Friction();
    body_ = std::make_unique<btRigidBody>(info);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, undoing
    // ApplyGravity for bodies that do not use gravity.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Static colliders store a ColliderRecord in the same user pointer, so the index has to be
    // checked before the pointer is cast.
    body_->setUserPointer(this);
    body_->setUserIndex(static_cast<int>(ObjectKind::Body));
}

// The body must already be out of the world: inWorld_ is merely reset here, and the world would
// keep a pointer to the freed body. MakeBody comes last because it reads mass and friction from
// the new component.
void BodyRecord::Rebind(Rigidbody& rigidbody, uint64_t serial) {
    // The old body goes before the shapes it may point at.
    body_.reset();
    compound_.reset();
    boxes_.clear();
    colliders_.clear();
    colliderTransforms_.clear();
    transform_ = &rigidbody.GetTransform();
    rigidbody_ = &rigidbody;
    serial_ = serial;
    inWorld_ = false;
    kinematic_ = false;
    kinematicMoved_ = false;
    everAdded_ = false;
    sleepOnCommit_ = false;
    dirty_ = true;
    kind_ = ShapeKind::Empty;
    MakeBody();
}

// Both lists get the new entry at the same index: with serials 3 and 7 present, serial 5 goes to
// index 1 in each. The index is taken before colliders_ grows, since that insert invalidates the
// iterator.
void BodyRecord::Attach(ColliderRecord& collider) {
    auto at = std::lower_bound(
        colliders_.begin(), colliders_.end(), &collider,
        [](const ColliderRecord* a, const ColliderRecord* b) { return a->Serial() < b->Serial(); });
    colliderTransforms_.insert(colliderTransforms_.begin() + (at - colliders_.begin()),
                               &collider.GetTransform());
    colliders_.insert(at, &collider);
    dirty_ = true;
}

void BodyRecord::Detach(ColliderRecord& collider) {
    auto at = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (at == colliders_.end()) return;
    colliderTransforms_.erase(colliderTransforms_.begin() + (at - colliders_.begin()));
    colliders_.erase(at);
    dirty_ = true;
}

// Bullet's box shape is always centred on the body's origin, so even a single collider needs a
// compound once it is offset or turned.
BodyRecord::ShapeKind BodyRecord::WantedKind() const {
    if (colliders_.empty()) return ShapeKind::Empty;
    if (colliders_.size() == 1 && IsCentred(colliders_.front()->BodyBox())) return ShapeKind::Box;
    return ShapeKind::Compound;
}

// Compares only the kind and the number of boxes. If one collider was swapped for another since
// the last build, the shape still fits, because ResizeShape rewrites every size and child pose by
// index.
bool BodyRecord::ShapeFits() const {
    const ShapeKind wanted = WantedKind();
    if (wanted != kind_) return false;
    return wanted != ShapeKind::Compound || boxes_.size() == colliders_.size();
}

void BodyRecord::RefreshBoxes() {
    for (ColliderRecord* c : colliders_) c->RefreshBodyBox(*transform_);
}

void BodyRecord::Commit(btDiscreteDynamicsWorld& world, const Vec3& gravity) {
    // Comes first because ShapeFits decides between box and compound from these boxes.
    RefreshBoxes();
    const bool wantKinematic = rigidbody_->IsKinematic();
    const bool rebuild = !ShapeFits();
    // Bullet files bodies by kind when they are added, and a new shape must not meet cached pairs.
    if (inWorld_ && (rebuild || wantKinematic != kinematic_)) RemoveFromWorld(world);
    if (rebuild) {
        BuildShape();
    } else {
        ResizeShape();
    }
    // Mode and mass must be settled before addRigidBody, which picks the static or the dynamic
    // collision filter from them.
    kinematic_ = wantKinematic;
    ApplyMode();
    UpdateMass();
    UpdateCcd();
    ApplyGravity(gravity);
    if (!inWorld_) {
        // Only the first add takes the pose from the transform. A body taken out for a rebuild
        // goes back with the pose it already has in Bullet.
        if (!everAdded_) {
            const btTransform pose = ToBt(transform_->Position(), transform_->Rotation());
            body_->setWorldTransform(pose);
            body_->setInterpolationWorldTransform(pose);
            everAdded_ = true;
        }
        world.addRigidBody(body_.get());
        inWorld_ = true;
    } else {
        world.updateSingleAabb(body_.get());
    }
    // Decided last, since ApplyMode has just forced a dynamic body active. A request to sleep is
    // dropped if the body turns out kinematic.
    if (!kinematic_ && sleepOnCommit_) {
        StopMotion();
        body_->forceActivationState(ISLAND_SLEEPING);
    } else if (!kinematic_) {
        body_->activate(true);
    }
    sleepOnCommit_ = false;
    dirty_ = false;
}

void BodyRecord::ApplyFriction() {
    body_->setFriction(rigidbody_->Friction());
}

void BodyRecord::RemoveFromWorld(btDiscreteDynamicsWorld& world) {
    if (!inWorld_) return;
    world.removeRigidBody(body_.get());
    inWorld_ = false;
}

void BodyRecord::BuildShape() {
    // The body still points at the old shape: move it off before the old one goes.
    body_->setCollisionShape(emptyShape_.get());
    compound_.reset();
    boxes_.clear();
    kind_ = WantedKind();
    // The compound does not own its children, so boxes_ keeps them alive, in collider order. With
    // no colliders the body simply stays on the empty shape.
    for (const ColliderRecord* c : colliders_)
        boxes_.push_back(std::make_unique<btBoxShape>(ToBt(c->BodyBox().half)));
    if (kind_ == ShapeKind::Box) {
        body_->setCollisionShape(boxes_.front().get());
    } else if (kind_ == ShapeKind::Compound) {
        compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
        for (size_t i = 0; i < colliders_.size(); ++i) {
            const Obb& box = colliders_[i]->BodyBox();
            compound_->addChildShape(ToBt(box.center, box.rotation), boxes_[i].get());
        }
        body_->setCollisionShape(compound_.get());
    }
}

// Changes the existing shapes in place, so the body can stay in the world. Callers check ShapeFits
// first, as the loop relies on one box for each collider.
void BodyRecord::ResizeShape() {
    if (kind_ == ShapeKind::Box) {
        SetBoxHalfExtents(*boxes_.front(), ToBt(colliders_.front()->BodyBox().half));
    } else if (kind_ == ShapeKind::Compound) {
        for (size_t i = 0; i < colliders_.size(); ++i) {
            const Obb& box = colliders_[i]->BodyBox();
            SetBoxHalfExtents(*boxes_[i], ToBt(box.half));
            // The false puts off the bounds update, which is then done once for all children
            // below.
            compound_->updateChildTransform(static_cast<int>(i), ToBt(box.center, box.rotation), false);
        }
        compound_->recalculateLocalAabb();
    }
}

void BodyRecord::ApplyMode() {
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
    if (kinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
        // A kinematic body rests by default; PrepareStep activates it for the steps that follow a
        // move.
        body_->forceActivationState(ISLAND_SLEEPING);
    } else {
        body_->forceActivationState(ACTIVE_TAG);
    }
}

void BodyRecord::UpdateMass() {
    if (kinematic_) {
        // Zero mass means immovable to Bullet, so contacts cannot push the body.
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->updateInertiaTensor();
        return;
    }
    const float mass = rigidbody_->Mass();
    btVector3 inertia;
    if (kind_ == ShapeKind::Box && glm::all(glm::greaterThanEqual(colliders_.front()->BodyBox().half,
                                                                  Vec3(tuning::kMinInertiaHalfExtent)))) {
        // Bullet's own box inertia, so a plain tile matches a hand-made Bullet body exactly.
        boxes_.front()->calculateLocalInertia(mass, inertia);
    } else {
        // Inertia of the bounds of all boxes, each axis at least kMinInertiaHalfExtent.
        Vec3 lo(std::numeric_limits<float>::max());
        Vec3 hi(-std::numeric_limits<float>::max());
        for (const ColliderRecord* c : colliders_) {
            Vec3 bmin, bmax;
            Bounds(c->BodyBox(), bmin, bmax);
            lo = glm::min(lo, bmin);
            hi = glm::max(hi, bmax);
        }
        const Vec3 h =
            colliders_.empty() ? Vec3(0.5f) : glm::max((hi - lo) * 0.5f, Vec3(tuning::kMinInertiaHalfExtent));
        const Vec3 h2 = h * h;
        // The inertia of a solid box from its half extents: mass 3 with halves 1, 2, 3 gives
        // squares 1, 4, 9 and so 13, 10, 5.
        inertia = btVector3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y) * (mass / 3.0f);
    }
    body_->setMassProps(mass, inertia);
    // setMassProps stores only the local inertia; the world-space tensor has to be derived again.
    body_->updateInertiaTensor();
}

// Bullet sweeps a sphere along the body's path once a step moves it farther than the threshold,
// and a threshold of zero turns this off. With halves (1, 0.2, 1) and (0.5, 0.5, 0.5) the
// threshold is 0.2, so the thinnest part sets it.
void BodyRecord::UpdateCcd() {
    if (colliders_.empty()) {
        body_->setCcdMotionThreshold(0);
        body_->setCcdSweptSphereRadius(0);
        return;
    }
    float smallest = std::numeric_limits<float>::max();
    for (const ColliderRecord* c : colliders_) {
        const Vec3& h = c->BodyBox().half;
        smallest = std::min(smallest, std::min(h.x, std::min(h.y, h.z)));
    }
    body_->setCcdMotionThreshold(smallest);
    body_->setCcdSweptSphereRadius(tuning::kCcdSphereFactor * smallest);
}

void BodyRecord::SyncFromTransforms(btDiscreteDynamicsWorld& world, const Vec3& gravity) {
    if (!inWorld_) return;
    Transform& t = *transform_;
    // Read before any flag is cleared: a collider on the body's own object shares this transform,
    // and the loop below would wipe the flag.
    const bool flagged = t.HasChanged();
    bool resized = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // A flagged body transform rechecks every collider, because the body's scale is part of
        // each box.
        if (flagged || colliderTransforms_[i]->HasChanged()) resized |= colliders_[i]->RefreshBodyBox(t);
    }
    // Several colliders can share a transform: clear once all have looked.
    for (Transform* ct : colliderTransforms_) {
        if (ct->HasChanged()) ct->ClearChanged();
    }
    if (flagged) {
        t.ClearChanged();
        const btTransform pose = ToBt(t.Position(), t.Rotation());
        // Touching the broadphase for nothing would change its tree, and with it the order of contacts.
        if (!(pose == body_->getWorldTransform())) Teleport(world, pose);
    }
    if (!resized) return;
    // Moving a lone collider off centre, for example, turns a box into a compound, which takes the
    // full rebuild in Commit.
    if (!ShapeFits()) {
        Commit(world, gravity);
        return;
    }
    ResizeShape();
    UpdateMass();
    UpdateCcd();
    world.updateSingleAabb(body_.get());
    // The new size may have removed a support or created an overlap, which a sleeping body would
    // not react to.
    if (!kinematic_) body_->activate(true);
}

void BodyRecord::Teleport(btDiscreteDynamicsWorld& world, const btTransform& pose) {
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    if (kinematic_) {
        kinematicMoved_ = true;
    } else {
        body_->activate(true);
    }
    world.updateSingleAabb(body_.get());
}

// Runs after SyncFromTransforms and before the step. The flag is used up here, so a single move
// keeps the body active for one step and the next call puts it back to sleep.
void BodyRecord::PrepareStep() {
    if (!inWorld_ || !kinematic_) return;
    // Moves are teleports: Bullet derives a kinematic body's speed from its last two poses, and both
    // are the new pose.
    if (kinematicMoved_) {
        body_->forceActivationState(ACTIVE_TAG);
    } else if (body_->getActivationState() != ISLAND_SLEEPING) {
        body_->forceActivationState(ISLAND_SLEEPING);
    }
    kinematicMoved_ = false;
}

void BodyRecord::WriteBack() {
    // Kinematic bodies take their pose from the transform, so writing it back would reverse the
    // flow. Sleeping bodies have not moved.
    if (!inWorld_ || kinematic_ || !body_->isActive()) return;
    const btTransform& pose = body_->getWorldTransform();
    transform_->SetWorldPoseFromSimulation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
    for (Transform* ct : colliderTransforms_) ct->ClearChanged();
}

void BodyRecord::ApplyGravity(const Vec3& gravity) {
    body_->setGravity(rigidbody_->UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
}

void BodyRecord::ApplyForce(const Vec3& force) {
    // Acts through the centre of mass, so it adds no spin. Bullet sums such forces until the step
    // has used them.
    body_->applyCentralForce(ToBt(force));
    Wake();
}

void BodyRecord::AddVelocity(const Vec3& dv) {
    body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(dv));
    // Setting a velocity does not activate a Bullet body, and a sleeping one would not move.
    Wake();
}

Vec3 BodyRecord::Velocity() const {
    return ToVec3(body_->getLinearVelocity());
}

void BodyRecord::SetVelocity(const Vec3& v) {
    body_->setLinearVelocity(ToBt(v));
    Wake();
}

Vec3 BodyRecord::AngularVelocity() const {
    return ToVec3(body_->getAngularVelocity());
}

void BodyRecord::SetAngularVelocity(const Vec3& w) {
    body_->setAngularVelocity(ToBt(w));
    Wake();
}

void BodyRecord::StopMotion() {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
}

void BodyRecord::Sleep() {
    // kinematic_ is the mode last committed. A dirty record may be about to turn dynamic, so its
    // request is kept for Commit to decide.
    if (kinematic_ && !dirty_) return;
    // Sleeping at once would be lost here, as Commit activates dynamic bodies unless this flag is
    // set.
    if (dirty_ || !inWorld_) {
        sleepOnCommit_ = true;
        return;
    }
    StopMotion();
    body_->forceActivationState(ISLAND_SLEEPING);
}

bool BodyRecord::Sleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void BodyRecord::Wake() {
    if (!kinematic_) body_->activate(true);
}

}  // namespace eng
