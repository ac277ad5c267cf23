/*
 * Turns overlaps of trigger boxes into enter and exit events in two phases. Update gathers the
 * current pairs, sorts them by key and merges them with the sorted pairs_, queuing the
 * differences. Dispatch then takes over the queues and calls the listeners through Deliver and
 * Send. Listeners may change the pairs while they run, so queued enters are kept as keys and
 * looked up again at their turn. Update queues an exit only for a pair already marked as entered.
 */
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

// The second slot stays null when the body sits on the collider's own object, so that object's
// components get one call, not two.
void FillSide(Collider& collider, Ref<SceneObject> (&side)[2]) {
    SceneObject* own = &collider.GameObject();
    side[0] = own;
    const Rigidbody* body = collider.AttachedRigidbody();
    if (body && &body->GameObject() != own) side[1] = &body->GameObject();
}

}  // namespace

// Room for the overlaps of a busy scene from the start (a few hundred pairs), so play does not grow
// the lists step by step.
constexpr size_t kPairs = 512;

TriggerTracker::TriggerTracker() {
    for (auto* v : {&pairs_, &merged_}) v->reserve(kPairs);
    for (auto* v : {&enters_, &dispatchEnters_}) v->reserve(kPairs);
    for (auto* v : {&exits_, &dispatchExits_}) v->reserve(kPairs);
    found_.reserve(kPairs);
    candidates_.reserve(2 * kPairs);
}
TriggerTracker::~TriggerTracker() = default;

void TriggerTracker::Send(const Ref<SceneObject>& target, bool enter, const Ref<Collider>& other) {
    // Reached through an index, not a reference: a nested Send may resize the outer vector and
    // move every list in it.
    if (recipients_.size() <= depth_) recipients_.resize(depth_ + 1);
    recipients_[depth_].clear();
    // Works on a snapshot, so a listener that adds or removes components does not disturb the
    // loop.
    for (const auto& c : target->Components()) recipients_[depth_].emplace_back(c.get());
    const size_t level = depth_++;
    // A listener may switch off or destroy anything, this object and the other collider included; a
    // delivery it causes uses the next list (and may move this one).
    for (size_t i = 0; i < recipients_[level].size(); ++i) {
        // Losing the other collider or the target ends the whole delivery, while a component that
        // is gone or disabled is only skipped.
        if (!other || !target || !target->ActiveInHierarchy()) break;
        Component* c = recipients_[level][i].Get();
        if (!c || !c->Enabled() || c->DestroyQueued()) continue;
        if (enter) {
            c->OnTriggerEnter(*other);
        } else {
            c->OnTriggerExit(*other);
        }
    }
    --depth_;
}

// Binary search, so pairs_ must be sorted. The returned pointer is good only until pairs_ changes.
TriggerTracker::Entry* TriggerTracker::FindPair(const Key& key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Entry& e, const Key& k) { return e.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void TriggerTracker::Collect(ColliderRecord& trigger, btBroadphaseInterface& broadphase) {
    const Obb box = trigger.Component().WorldBox();
    Vec3 min, max;
    Bounds(box, min, max);
    candidates_.clear();
    CandidateCollector collector(candidates_);
    broadphase.aabbTest(ToBt(min), ToBt(max), collector);
    const BodyRecord* ownBody = trigger.Body();
    auto test = [&](ColliderRecord& other) {
        // The broadphase compares axis-aligned bounds only; this tests the boxes themselves.
        if (Overlaps(box, other.Component().WorldBox()))
            found_.push_back({{trigger.Serial(), other.Serial()}, &trigger, &other});
    };
    for (const btCollisionObject* object : candidates_) {
        const auto kind = static_cast<ObjectKind>(object->getUserIndex());
        if (kind == ObjectKind::Body) {
            auto* body = static_cast<BodyRecord*>(object->getUserPointer());
            // Colliders on the trigger's own body never pair with it. A trigger without a body has
            // a null ownBody and skips no body here.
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
    // The merge needs unique keys: a second copy would find its old entry already consumed and be
    // queued as a new enter.
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& a, const Found& b) { return a.key == b.key; }),
                 found_.end());

    // Merge the sorted new set with the old one.
    merged_.clear();
    auto old = pairs_.begin();
    // With old keys (1,5), (1,7) and new keys (1,7), (1,9), the first gets an exit if it was
    // entered, (1,7) is carried over with its flag, and (1,9) is added and queued as an enter.
    for (const Found& f : found_) {
        for (; old != pairs_.end() && old->key < f.key; ++old)
            if (old->pair.entered) exits_.push_back(old->pair);
        if (old != pairs_.end() && old->key == f.key) {
            merged_.push_back(*old++);
            continue;
        }
        merged_.push_back({f.key, Pair{&f.trigger->Component(), &f.other->Component(), false}});
        enters_.push_back(f.key);
    }
    for (; old != pairs_.end(); ++old)
        if (old->pair.entered) exits_.push_back(old->pair);
    pairs_.swap(merged_);
}

void TriggerTracker::Dispatch() {
    // The queues are emptied before any listener runs, so events queued meanwhile wait for the
    // next Dispatch.
    dispatchExits_.assign(exits_.begin(), exits_.end());
    exits_.clear();
    dispatchEnters_.assign(enters_.begin(), enters_.end());
    enters_.clear();
    for (const Pair& p : dispatchExits_) {
        if (p.trigger && p.other) Deliver(MakeEvent(false, *p.trigger, *p.other));
    }
    for (const Key& key : dispatchEnters_) {
        Entry* e = FindPair(key);
        // A pair that began, ended and began again before this call has its key queued twice; the
        // flag lets only one enter through.
        if (!e || e->pair.entered) continue;
        Pair& p = e->pair;
        if (!p.trigger || !p.other) continue;
        // Set before the listeners run, so a Drop made by one of them already owes the exit.
        p.entered = true;
        // p may be gone once listeners have run.
        Deliver(MakeEvent(true, *p.trigger, *p.other));
    }
    dispatchExits_.clear();
    dispatchEnters_.clear();
}

// Matches the collider on either side of a pair. Its queued enters need no cleanup, since Dispatch
// no longer finds their keys.
void TriggerTracker::Drop(const ColliderRecord& collider, std::vector<TriggerEvent>& owed) {
    const uint64_t serial = collider.Serial();
    std::erase_if(pairs_, [&](const Entry& e) {
        if (e.key.trigger != serial && e.key.other != serial) return false;
        const Pair& p = e.pair;
        if (p.entered && p.trigger && p.other) owed.push_back(MakeEvent(false, *p.trigger, *p.other));
        return true;
    });
}

// Forgets pairs and queued events without delivering or owing any exits.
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

// The trigger's side hears first, and each side is handed the opposite collider. The refs are
// tested again for every target because an earlier listener may have destroyed one.
void TriggerTracker::Deliver(const TriggerEvent& e) {
    for (const Ref<SceneObject>& target : e.triggerSide) {
        if (target && e.trigger) Send(target, e.enter, e.other);
    }
    for (const Ref<SceneObject>& target : e.otherSide) {
        if (target && e.other) Send(target, e.enter, e.trigger);
    }
}

}  // namespace eng
