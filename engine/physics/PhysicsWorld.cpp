#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/PooledDynamicsWorld.h"
#include "engine/physics/bullet/PooledSolver.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace eng {

namespace {

// Rounding of summed frame times must not lose a step (6 frames of 1/60 s are 5 steps of 1/50 s).
constexpr double kStepTolerance = 1e-7;
// Longest ray Bullet is asked to cast; single precision gets coarse beyond.
constexpr float kMaxRayLength = 1e6f;

bool InMask(uint32_t mask, int layer) {
    return (mask >> layer) & 1u;
}

// The collider a ray hit on a Bullet object (for a compound, the child index says which).
ColliderRecord* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::StaticCollider:
            return static_cast<ColliderRecord*>(object->getUserPointer());
        case ObjectKind::Body: {
            const auto& colliders = static_cast<const BodyRecord*>(object->getUserPointer())->Colliders();
            if (colliders.size() == 1) return colliders.front();
            const int index = info ? info->m_triangleIndex : -1;
            return index >= 0 && index < static_cast<int>(colliders.size())
                       ? colliders[static_cast<size_t>(index)]
                       : nullptr;
        }
    }
    return nullptr;
}

class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (static_cast<ObjectKind>(object->getUserIndex())) {
            case ObjectKind::StaticCollider:
                return InMask(mask_, static_cast<const ColliderRecord*>(object->getUserPointer())->Layer());
            case ObjectKind::Body: {
                const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
                return std::any_of(body->Colliders().begin(), body->Colliders().end(),
                                   [this](const ColliderRecord* c) { return InMask(mask_, c->Layer()); });
            }
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderRecord* record = HitCollider(result.m_collisionObject, result.m_localShapeInfo);
        if (!record || !InMask(mask_, record->Layer())) return m_closestHitFraction;
        hitCollider = dynamic_cast<BoxCollider*>(&record->Component());
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    BoxCollider* hitCollider = nullptr;

private:
    uint32_t mask_;
};

struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

// The record leaves the live list for the spare one, where the next registration takes it from.
template <class T>
void RetireRecord(std::vector<std::unique_ptr<T>>& records, const T& record,
                  std::vector<std::unique_ptr<T>>& spare) {
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == &record; });
    spare.push_back(std::move(*it));
    records.erase(it);
}

// A spare record made anew for `component`, or a new one. The spare list keeps room for every record there
// is: switching bodies off in play never grows it.
template <class T, class C>
T& TakeRecord(std::vector<std::unique_ptr<T>>& records, std::vector<std::unique_ptr<T>>& spare, C& component,
              uint64_t serial) {
    if (spare.empty()) {
        records.push_back(std::make_unique<T>(component, serial));
    } else {
        spare.back()->Rebind(component, serial);
        records.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    if (spare.capacity() < records.size() + spare.size()) spare.reserve(2 * (records.size() + spare.size()));
    return *records.back();
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PooledSolver solver;
    PooledDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Registration order: it is the order Bullet sees them in, which keeps runs identical.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<ColliderRecord*> triggers;
    std::vector<ColliderRecord*> statics;  // solid colliders without a body, in the order they became so
    // Records of bodies and colliders switched off, kept for the next ones switched on: a pooled tile
    // taken in play costs no allocation.
    std::vector<std::unique_ptr<BodyRecord>> spareBodies;
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders;
    std::vector<Collider*> colliderScratch;
    std::vector<ColliderRecord*> orphanScratch;
    ScratchVectors<TriggerEvent> exitScratch;
    TriggerTracker tracker;
    Vec3 gravity{0, -10, 0};
    double accumulator = 0;
    uint64_t steps = 0;
    uint64_t nextSerial = 1;
    bool dirty = false;
    bool shuttingDown = false;
};

PhysicsWorld::PhysicsWorld(World& /*world*/) : impl_(std::make_unique<Impl>()) {
    {
        // One list of exits with room, ready before play ends its first overlap.
        constexpr size_t kExitRoom = 16;
        auto lease = impl_->exitScratch.Borrow();
        lease->reserve(kExitRoom);
    }
    gDeactivationTime = tuning::kDeactivationTime;
    btDiscreteDynamicsWorld& d = impl_->dynamics;
    d.setGravity(ToBt(impl_->gravity));
    d.getSolverInfo().m_numIterations = tuning::kSolverIterations;
    // Split impulse keeps tiles spawned into each other from being thrown out of the tray.
    d.getSolverInfo().m_splitImpulse = 1;
    // Sleeping bodies keep their bounds; whatever we move ourselves we update by hand.
    d.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : impl_->bodies) {
        b->Component().record_ = nullptr;
        b->RemoveFromWorld(impl_->dynamics);
    }
    for (auto& c : impl_->colliders) {
        c->Component().record_ = nullptr;
        c->DestroyStaticObject(impl_->dynamics);
    }
}

void PhysicsWorld::OnWorldShutdown() {
    impl_->shuttingDown = true;
}

void PhysicsWorld::OnPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Physics) return;
    const Time& time = world.GetTime();
    if (time.TimeScale() <= 0) return;
    const double fixed = time.FixedDeltaTime() > 0 ? time.FixedDeltaTime() : 0.02;
    double& acc = impl_->accumulator;
    acc += time.DeltaTime();
    int steps = 0;
    while (acc + kStepTolerance >= fixed && steps < tuning::kMaxStepsPerFrame) {
        acc -= fixed;
        ++steps;
    }
    // A frame too long to catch up with: the rest is dropped rather than carried into the next frames.
    acc = std::clamp(acc, 0.0, fixed);
    if (acc + kStepTolerance >= fixed) acc = 0;
    for (int i = 0; i < steps; ++i) Step(static_cast<float>(fixed));
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (auto& b : impl_->bodies) {
        if (b->SimulatedKinematic()) b->PrepareStep();
    }
    impl_->dynamics.stepSimulation(dt, 0, dt);
    ++impl_->steps;
    WriteBack();
    impl_->tracker.Update(impl_->triggers, impl_->broadphase);
    if (!impl_->shuttingDown) impl_->tracker.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    CommitChanges();
    for (auto& b : impl_->bodies) b->SyncFromTransforms(impl_->dynamics, impl_->gravity);
    for (ColliderRecord* c : impl_->statics) {
        Vec3 oldMin, oldMax;
        if (!c->SyncStaticObject(impl_->dynamics, oldMin, oldMax)) continue;
        // Whatever rested on it or is now inside it has to react.
        Vec3 newMin, newMax;
        c->StaticBounds(newMin, newMax);
        WakeAround(oldMin, oldMax);
        WakeAround(newMin, newMax);
    }
    // Static colliders can share a transform: clear once all have looked.
    for (ColliderRecord* c : impl_->statics) c->GetTransform().ClearChanged();
}

void PhysicsWorld::CommitChanges() {
    if (!impl_->dirty) return;
    impl_->dirty = false;
    for (auto& b : impl_->bodies) {
        if (b->Dirty()) b->Commit(impl_->dynamics, impl_->gravity);
    }
    for (ColliderRecord* c : impl_->statics) c->CreateStaticObject(impl_->dynamics);
}

void PhysicsWorld::WriteBack() {
    for (auto& b : impl_->bodies) b->WriteBack();
}

const Vec3& PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Error("PhysicsWorld::SetGravity: gravity must be finite; keeping the old value");
        return;
    }
    impl_->gravity = gravity;
    impl_->dynamics.setGravity(ToBt(gravity));
    // Bullet's own setGravity skips sleeping bodies.
    for (auto& b : impl_->bodies) b->ApplyGravity(gravity);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    if (!Finite(ray.origin) || !Finite(ray.direction) || !(length > 0) || std::isnan(maxDistance)) {
        Log::Error("Physics::Raycast: the ray needs a finite origin and a non-zero direction");
        return false;
    }
    if (maxDistance <= 0 || layerMask == 0) return false;
    const float distance = std::min(maxDistance, kMaxRayLength);
    SyncTransforms();
    const Vec3 direction = ray.direction / length;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * distance);
    LayerRayCallback callback(from, to, layerMask);
    impl_->dynamics.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hitCollider) return false;
    hit.collider = callback.hitCollider;
    hit.point = ToVec3(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * distance;
    return true;
}

uint64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::AwakeBodyCount() const {
    // A body enabled since the last step counts as awake: it has not been simulated yet.
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) {
        return !b->Component().IsKinematic() && !b->Sleeping();
    }));
}

void PhysicsWorld::WakeAround(const Vec3& min, const Vec3& max) {
    const Vec3 margin(tuning::kWakeMargin);
    Waker waker;
    impl_->broadphase.aabbTest(ToBt(min - margin), ToBt(max + margin), waker);
}

void PhysicsWorld::WakeAroundBody(BodyRecord& record) {
    if (!record.InWorld()) return;
    btVector3 min, max;
    record.Body().getAabb(min, max);
    WakeAround(ToVec3(min), ToVec3(max));
}

BodyRecord* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        const Rigidbody* body = t->Owner().GetComponent<Rigidbody>();
        if (body && body->record_) return body->record_;
    }
    return nullptr;
}

void PhysicsWorld::Assign(ColliderRecord& collider, BodyRecord* body) {
    BodyRecord* old = collider.Body();
    if (old == body) return;
    if (!collider.IsTrigger()) {
        if (old) {
            old->Detach(collider);
        } else {
            collider.DestroyStaticObject(impl_->dynamics);
            EraseStatic(collider);
        }
        if (body) {
            body->Attach(collider);
        } else {
            impl_->statics.push_back(&collider);
        }
    }
    collider.SetBody(body);
    impl_->dirty = true;
}

void PhysicsWorld::EraseStatic(ColliderRecord& collider) {
    auto& statics = impl_->statics;
    statics.erase(std::remove(statics.begin(), statics.end(), &collider), statics.end());
}

BodyRecord& PhysicsWorld::RegisterBody(Rigidbody& body) {
    BodyRecord& record = TakeRecord(impl_->bodies, impl_->spareBodies, body, impl_->nextSerial++);
    body.record_ = &record;
    impl_->dirty = true;
    // Colliders already enabled below it were static or part of a body further up.
    std::vector<Collider*>& below = impl_->colliderScratch;
    below.clear();
    body.GameObject().GetComponentsInChildren(below);
    for (Collider* c : below) {
        if (c->record_ && FindBody(*c) == &record) Assign(*c->record_, &record);
    }
    return record;
}

void PhysicsWorld::UnregisterBody(BodyRecord& record, bool quiet) {
    Rigidbody& body = record.Component();
    body.record_ = nullptr;
    if (!quiet && !impl_->shuttingDown) WakeAroundBody(record);
    record.RemoveFromWorld(impl_->dynamics);
    // Its colliders now belong to a body further up, or stand alone.
    std::vector<ColliderRecord*>& orphans = impl_->orphanScratch;
    orphans.assign(record.Colliders().begin(), record.Colliders().end());
    for (ColliderRecord* t : impl_->triggers) {
        if (t->Body() == &record) orphans.push_back(t);
    }
    for (ColliderRecord* c : orphans) Assign(*c, FindBody(c->Component()));
    RetireRecord(impl_->bodies, record, impl_->spareBodies);
}

void PhysicsWorld::KinematicChanged(BodyRecord& record) {
    if (record.Component().IsKinematic() && !impl_->shuttingDown) WakeAroundBody(record);
    record.StopMotion();
    record.MarkDirty();
    impl_->dirty = true;
}

void PhysicsWorld::MassChanged(BodyRecord& record) {
    record.MarkDirty();
    impl_->dirty = true;
}

ColliderRecord& PhysicsWorld::RegisterCollider(Collider& collider) {
    ColliderRecord& record =
        TakeRecord(impl_->colliders, impl_->spareColliders, collider, impl_->nextSerial++);
    // The walks over a body's colliders hold at most every collider there is.
    const size_t all = impl_->colliders.size() + impl_->spareColliders.size();
    if (impl_->orphanScratch.capacity() < all) impl_->orphanScratch.reserve(2 * all);
    if (impl_->colliderScratch.capacity() < all) impl_->colliderScratch.reserve(2 * all);
    if (record.IsTrigger()) {
        impl_->triggers.push_back(&record);
    } else {
        impl_->statics.push_back(&record);  // until a body claims it
    }
    collider.record_ = &record;
    Assign(record, FindBody(collider));
    impl_->dirty = true;
    return record;
}

void PhysicsWorld::UnregisterCollider(ColliderRecord& record, bool quiet) {
    Collider& collider = record.Component();
    const bool tell = !quiet && !impl_->shuttingDown;
    // Lent: the exits' listeners may switch off more colliders meanwhile.
    auto lease = impl_->exitScratch.Borrow();
    std::vector<TriggerEvent>& exits = *lease;
    impl_->tracker.Drop(record, exits);
    const bool wake = tell && !record.IsTrigger();
    Vec3 min(0), max(0);
    if (wake) Bounds(collider.WorldBox(), min, max);
    collider.record_ = nullptr;
    if (BodyRecord* body = record.Body()) {
        if (!record.IsTrigger()) body->Detach(record);
        impl_->dirty = true;
    } else if (!record.IsTrigger()) {
        record.DestroyStaticObject(impl_->dynamics);
        EraseStatic(record);
    }
    if (record.IsTrigger())
        impl_->triggers.erase(std::find(impl_->triggers.begin(), impl_->triggers.end(), &record));
    RetireRecord(impl_->colliders, record, impl_->spareColliders);
    if (!tell) return;
    if (wake) WakeAround(min, max);
    // Listeners run last: by now the simulation no longer knows the collider.
    for (const TriggerEvent& e : exits) impl_->tracker.Deliver(e);
}

void PhysicsWorld::ColliderShapeChanged(ColliderRecord& record) {
    if (BodyRecord* body = record.Body()) {
        body->MarkDirty();
    } else {
        record.MarkStaticDirty();
    }
    impl_->dirty = true;
}

}  // namespace eng
