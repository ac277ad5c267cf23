#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class btBroadphaseInterface;
class btCollisionObject;

namespace eng {

class Collider;
class ColliderRecord;
class Component;
class SceneObject;

// One trigger event with its recipients, resolved when the event is made.
struct TriggerEvent {
    bool enter = false;
    Ref<Collider> trigger;
    Ref<Collider> other;
    Ref<SceneObject> triggerSide[2];  // the trigger's object and its body's object (once each)
    Ref<SceneObject> otherSide[2];
};

// Which solid colliders each trigger overlaps, and the enter/exit events that follow. Pairs are keyed
// by the records' serials, so events come out in a fixed order whatever the broadphase returns. Its lists
// keep their room from step to step: once they have grown to the scene's size a step allocates nothing.
class TriggerTracker {
public:
    TriggerTracker();
    ~TriggerTracker();

    // Recomputes every trigger's overlaps from the transforms (the broadphase picks the candidates);
    // new and ended pairs are queued for Dispatch.
    void Update(const std::vector<ColliderRecord*>& triggers, btBroadphaseInterface& broadphase);
    // Delivers queued exits, then queued enters whose pair still holds at its turn.
    void Dispatch();
    // Ends every pair of `collider` (it is leaving): the exits owed are added to `owed`, for the caller
    // to deliver.
    void Drop(const ColliderRecord& collider, std::vector<TriggerEvent>& owed);
    void Clear();
    size_t PairCount() const { return pairs_.size(); }

    static TriggerEvent MakeEvent(bool enter, Collider& trigger, Collider& other);
    // To the components of both sides; a listener may raise events of its own meanwhile.
    void Deliver(const TriggerEvent& event);

private:
    struct Key {
        uint64_t trigger = 0;
        uint64_t other = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool entered = false;
    };
    struct Found {
        Key key;
        ColliderRecord* trigger;
        ColliderRecord* other;
    };
    struct Entry {
        Key key;
        Pair pair;
    };

    void Collect(ColliderRecord& trigger, btBroadphaseInterface& broadphase);
    Entry* FindPair(const Key& key);
    void Send(const Ref<SceneObject>& target, bool enter, const Ref<Collider>& other);

    std::vector<Entry> pairs_;   // sorted by key
    std::vector<Entry> merged_;  // scratch of Update, swapped with pairs_
    std::vector<Key> enters_;
    std::vector<Pair> exits_;
    std::vector<Key> dispatchEnters_;  // what Dispatch delivers, while new events queue up
    std::vector<Pair> dispatchExits_;
    std::vector<Found> found_;                          // scratch, reused every step
    std::vector<const btCollisionObject*> candidates_;  // scratch
    // The components a delivery calls, one list per nesting level of deliveries.
    std::vector<std::vector<Ref<Component>>> recipients_;
    size_t depth_ = 0;
};

}  // namespace eng
