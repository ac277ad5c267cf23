#include "engine/physics/bullet/TriggerTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/ColliderRecord.h"

namespace eng {

namespace {

struct CandidateCollector : btBroadphaseAabbCallback {
    explicit CandidateCollector(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out_;
};

void FillSide(Collider& collider, Ref<SceneObject> (&side)[2]) {
    SceneObject* own = &collider.GameObject();
    side[0] = own;
    const Rigidbody* body = collider.AttachedRigidbody();
    if (body && &body->GameObject() != own) side[1] = &body->GameObject();
}

void Send(const Ref<SceneObject>& target, bool enter, const Ref<Collider>& other) {
    std::vector<Ref<Component>> components;
    components.reserve(target->Components().size());
    for (const auto& c : target->Components()) components.emplace_back(c.get());
    // A listener may switch off or destroy anything, this object and the other collider included.
    for (const Ref<Component>& ref : components) {
        if (!other || !target || !target->ActiveInHierarchy()) return;
        Component* c = ref.Get();
        if (!c || !c->Enabled() || c->DestroyQueued()) continue;
        if (enter) {
            c->OnTriggerEnter(*other);
        } else {
            c->OnTriggerExit(*other);
        }
    }
}

}  // namespace

TriggerTracker::TriggerTracker() = default;
TriggerTracker::~TriggerTracker() = default;

void TriggerTracker::Collect(ColliderRecord& trigger, btBroadphaseInterface& broadphase) {
    const Obb box = trigger.Component().WorldBox();
    Vec3 min, max;
    Bounds(box, min, max);
    candidates_.clear();
    CandidateCollector collector(candidates_);
    broadphase.aabbTest(ToBt(min), ToBt(max), collector);
    const BodyRecord* ownBody = trigger.Body();
    auto test = [&](ColliderRecord& other) {
        if (Overlaps(box, other.Component().WorldBox()))
            found_.push_back({{trigger.Serial(), other.Serial()}, &trigger, &other});
    };
    for (const btCollisionObject* object : candidates_) {
        const auto kind = static_cast<ObjectKind>(object->getUserIndex());
        if (kind == ObjectKind::Body) {
            auto* body = static_cast<BodyRecord*>(object->getUserPointer());
            if (body == ownBody) continue;
            for (ColliderRecord* other : body->Colliders()) test(*other);
        } else if (kind == ObjectKind::StaticCollider && ownBody) {
            // Two static colliders never report each other.
            test(*static_cast<ColliderRecord*>(object->getUserPointer()));
        }
    }
}

void TriggerTracker::Update(const std::vector<ColliderRecord*>& triggers, btBroadphaseInterface& broadphase) {
    found_.clear();
    for (ColliderRecord* trigger : triggers) Collect(*trigger, broadphase);
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& a, const Found& b) { return a.key == b.key; }),
                 found_.end());

    // Merge the sorted new set with the old one.
    auto old = pairs_.begin();
    for (const Found& f : found_) {
        while (old != pairs_.end() && old->first < f.key) {
            if (old->second.entered) exits_.push_back(old->second);
            old = pairs_.erase(old);
        }
        if (old != pairs_.end() && old->first == f.key) {
            ++old;
            continue;
        }
        pairs_.emplace_hint(old, f.key, Pair{&f.trigger->Component(), &f.other->Component(), false});
        enters_.push_back(f.key);
    }
    while (old != pairs_.end()) {
        if (old->second.entered) exits_.push_back(old->second);
        old = pairs_.erase(old);
    }
}

void TriggerTracker::Dispatch() {
    std::vector<Pair> exits;
    exits.swap(exits_);
    std::vector<Key> enters;
    enters.swap(enters_);
    for (const Pair& p : exits) {
        if (p.trigger && p.other) Deliver(MakeEvent(false, *p.trigger, *p.other));
    }
    for (const Key& key : enters) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || it->second.entered) continue;
        Pair& p = it->second;
        if (!p.trigger || !p.other) continue;
        p.entered = true;
        // p may be gone once listeners have run.
        Deliver(MakeEvent(true, *p.trigger, *p.other));
    }
}

std::vector<TriggerEvent> TriggerTracker::Drop(const ColliderRecord& collider) {
    std::vector<TriggerEvent> owed;
    const uint64_t serial = collider.Serial();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.trigger != serial && it->first.other != serial) {
            ++it;
            continue;
        }
        const Pair& p = it->second;
        if (p.entered && p.trigger && p.other) owed.push_back(MakeEvent(false, *p.trigger, *p.other));
        it = pairs_.erase(it);
    }
    return owed;
}

void TriggerTracker::Clear() {
    pairs_.clear();
    enters_.clear();
    exits_.clear();
}

TriggerEvent TriggerTracker::MakeEvent(bool enter, Collider& trigger, Collider& other) {
    TriggerEvent e;
    e.enter = enter;
    e.trigger = &trigger;
    e.other = &other;
    FillSide(trigger, e.triggerSide);
    FillSide(other, e.otherSide);
    return e;
}

void TriggerTracker::Deliver(const TriggerEvent& e) {
    for (const Ref<SceneObject>& target : e.triggerSide) {
        if (target && e.trigger) Send(target, e.enter, e.other);
    }
    for (const Ref<SceneObject>& target : e.otherSide) {
        if (target && e.other) Send(target, e.enter, e.trigger);
    }
}

}  // namespace eng
