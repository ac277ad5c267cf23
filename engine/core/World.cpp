/*
 * Runs the life of a scene: creates objects, wakes, starts and updates their components, and tears
 * them down, in the frame order that Step sets. Each component has a slot in components_ and a
 * state byte at the same index in settled_, and the frame loop searches the bytes to find the
 * slots worth visiting. Destroy only marks and queues; FlushDestroyed does the teardown late in
 * the frame. Teardown leaves null holes, so indexes hold until Compact closes the gaps and
 * renumbers the survivors.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/TaskFrames.h"

namespace eng {

namespace {
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
// Shared by every world: a list kept for one world never matches a version of another made later at
// the same address.
std::atomic<uint64_t> gLastStructureVersion{0};
}  // namespace

// Remembers the world that was current before, so the destructor can hand the role back. The
// shared counter is raised before it is read, so 0 is never a world's version.
World::World() : previous_(CurrentWorld()), structureVersion_(++gLastStructureVersion) {
    CurrentWorld() = this;
    TaskFrames::Prewarm();
    // Room for what a frame of play destroys (a meld's outlines), so the first one does not allocate.
    constexpr size_t kDestroyRoom = 64;
    destroyQueue_.reserve(kDestroyRoom);
    componentDestroyQueue_.reserve(kDestroyRoom);
    objectsDestroying_.reserve(kDestroyRoom);
    componentsDestroying_.reserve(kDestroyRoom);
}

// ServiceSlot<T> keeps the result in a static, so each service type draws one number and uses it
// in every world.
size_t World::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Draws from the shared counter instead of adding one to its own value, which another world might
// already hold.
void World::StructureChanged() {
    structureVersion_ = ++gLastStructureVersion;
}

World::~World() {
    shuttingDown_ = true;
    World* const saved = CurrentWorld();
    CurrentWorld() = this;
    // Services hear of the shutdown while every object still exists, and are freed only after the
    // objects, so an OnDestroy can still reach them.
    for (auto& s : services_) s->OnWorldShutdown();
    // Tear down every root (and so every object) with the usual OnDisable/OnDestroy calls, so managers
    // release their Instance slots and a test can build the scene again.
    std::vector<SceneObject*> roots = Roots();
    for (SceneObject* r : roots) DestroyNow(r);
    objects_.clear();
    components_.clear();
    settled_.clear();
    services_.clear();
    // With A built before B, destroying B makes A current again. Destroying a world that was not
    // current leaves the current one in place.
    CurrentWorld() = saved == this ? previous_ : saved;
}

World* World::Current() {
    return CurrentWorld();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<SceneObject>(*this, std::move(name), nullptr), parent);
}

SceneObject& World::Adopt(std::unique_ptr<SceneObject> obj, Transform* parent) {
    SceneObject& ref = *obj;
    // The size before the push is the index the object gets; DestroyNow uses it to clear the entry
    // without a search.
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform_->SetParent(parent, false);
    }
    return ref;
}

// Marks the whole subtree at once, so Find and the frame loop pass it over from now on, though the
// memory stays until the flush. Only the top object is queued, because DestroyNow collects the
// subtree again. Null and already marked objects are ignored.
void World::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyQueued_) return;
    StructureChanged();
    auto lease = objectScratch_.Borrow();
    std::vector<SceneObject*>& subtree = *lease;
    CollectSubtree(obj, subtree);
    for (SceneObject* o : subtree) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) c->destroyQueued_ = true;
    }
    destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    StructureChanged();
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(c);
}

SceneObject* World::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || o->destroyQueued_ || o->name_ != name) continue;
        if (includeInactive || o->activeInHierarchy_) return o.get();
    }
    return nullptr;
}

// Returns a separate list, so a caller may destroy roots while walking it.
std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform_->Parent()) roots.push_back(o.get());
    return roots;
}

World::BuildScope::BuildScope(World& w) : world_(w) {
    ++world_.building_;
}
World::BuildScope::~BuildScope() {
    world_.EndBuild();
}

void World::EndBuild() {
    // Only the outermost scope activates: with two nested, the first close takes the count from 2
    // to 1 and returns, the second reaches 0. Building() is therefore already false when the
    // Awakes run.
    if (--building_ > 0) return;
    // Swapped with a lent vector: both keep their storage for the next template made.
    auto lease = componentScratch_.Borrow();
    std::vector<Component*>& pending = *lease;
    pending.swap(pendingActivation_);
    ActivateComponents(pending);
}

void World::RegisterComponent(Component* c) {
    c->worldSlot_ = components_.size();
    components_.push_back(c);
    // 0 means not looked at yet, which is what the Start loop searches for.
    settled_.push_back(0);
}

// Changes only a dormant slot that still belongs to c, and works out the byte anew from the
// component's flags: 0 if Start is still due, kSettled if it has no Update, otherwise kStarted.
void World::Wake(const Component& c) {
    const size_t slot = c.worldSlot_;
    if (slot >= components_.size() || components_[slot] != &c || settled_[slot] != kDormant) return;
    settled_[slot] = !c.started_ ? 0 : c.noUpdate_ ? kSettled : kStarted;
}

void World::ActivateComponents(std::span<Component* const> comps) {
    // Slots that went dormant while their object was off must become visible to the frame loop
    // again. The Awake pass then covers the whole batch before the first OnEnable, so an OnEnable
    // can count on the others having been through theirs.
    for (Component* c : comps) Wake(*c);
    // Copies of the token guard against a component destroyed by an earlier Awake in the same batch.
    auto lease = refScratch_.Borrow();
    std::vector<Ref<Component>>& refs = *lease;
    refs.assign(comps.begin(), comps.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || c->destroyQueued_ || c->awoken_ || !c->owner_->activeInHierarchy_) continue;
        // Set before the call, so an activation nested inside Awake does not call it a second
        // time.
        c->awoken_ = true;
        c->Awake();
    }
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || c->destroyQueued_ || !c->awoken_ || !c->enabled_ || c->enableCalled_) continue;
        if (!c->owner_->activeInHierarchy_) continue;
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void World::RegisterScene(std::string name, std::function<void(World&)> builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

void World::LoadScene(std::string name) {
    // One request is held at a time: a second call before the next Step replaces the first.
    pendingScene_ = std::move(name);
}

// An unknown name leaves the present scene untouched. keepOnLoad_ is read on roots only, so a
// flagged child still goes with its root.
bool World::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("scene not registered: " + name);
        return false;
    }
    for (SceneObject* r : Roots())
        if (!r->keepOnLoad_) DestroyNow(r);
    Compact();
    activeScene_ = name;
    // Closes on return, after the builder has finished, so the Awakes see the complete tree.
    BuildScope scope(*this);
    it->second(*this);
    return true;
}

void World::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void World::RunServices(FramePhase phase) {
    // Goes by index and reads the size each round, because a service may add another through
    // GetService. The vector may then move, and the newcomer runs in this same phase.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnPhase(phase, *this);
}

void World::Step(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const Clock::time_point start = Clock::now();
    World* const saved = CurrentWorld();
    CurrentWorld() = this;
    time_.BeginFrame(dt);

    // A message posted by a running message lands in the emptied posted_ and waits for the next
    // frame.
    running_.swap(posted_);
    for (auto& fn : running_) fn();
    running_.clear();
    if (!pendingScene_.empty()) {
        // The request is cleared before the load, so a LoadScene made by the builder is kept for
        // the next frame.
        const std::string name = std::exchange(pendingScene_, {});
        LoadSceneNow(name);
    }
    RunServices(FramePhase::Input);
    const Clock::time_point physicsStart = Clock::now();
    RunServices(FramePhase::Physics);
    lastFrame_.physics = seconds(Clock::now() - physicsStart);
    RunStartAndUpdate();
    tasks_.ResumeDue(time_.ScaledTime(), time_.RealTime(), time_.FrameCount());
    RunServices(FramePhase::Tweens);
    // Comes after the tweens and before the end-of-frame services, which therefore no longer meet
    // the objects destroyed this frame.
    FlushDestroyed();
    RunServices(FramePhase::EndOfFrame);
    CurrentWorld() = saved;
    lastFrame_.total = seconds(Clock::now() - start);
}

void World::RunStartAndUpdate() {
    auto runnable = [](const Component* c) {
        return c && !c->destroyQueued_ && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_;
    };
    // Fixed for both loops: a component registered by a Start or an Update lies at n or beyond and
    // waits for the next frame.
    const size_t n = components_.size();
    // The next slot from i whose byte is `state` (memchr scans many bytes at a time), or n. The bytes may
    // move while the loop runs (a Start can add components): they are looked up anew each time.
    const auto next = [&](size_t i, uint8_t state) {
        const void* hit = i < n ? std::memchr(settled_.data() + i, state, n - i) : nullptr;
        return hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - settled_.data()) : n;
    };
    // With bytes {1, 0, 4, 0} this visits slots 1 and 3 only. Every due Start runs before the
    // first Update, and a component started here also gets its Update this frame.
    for (size_t i = next(0, 0); i < n; i = next(i + 1, 0)) {
        Component* c = components_[i];
        if (!c || c->started_) continue;
        if (!runnable(c)) {
            // Later frames skip the slot without reading the component, until Wake resets the
            // byte. Whatever makes a component able to run again must therefore lead to Wake.
            settled_[i] = kDormant;
            continue;
        }
        // Both marks are made before the call, so nothing of c is touched once Start returns.
        c->started_ = true;
        settled_[i] = kStarted;
        c->Start();
    }
    for (size_t i = next(0, kStarted); i < n; i = next(i + 1, kStarted)) {
        Component* c = components_[i];
        if (!runnable(c)) {
            settled_[i] = kDormant;
            continue;
        }
        c->Update();
        // Read again: an Update may destroy its component at once.
        if (components_[i] == c && c->noUpdate_) settled_[i] = kSettled;
    }
}

// Lists a parent ahead of its children; DestroyNow relies on this when it walks the list
// backwards.
void World::CollectSubtree(SceneObject* obj, std::vector<SceneObject*>& out) const {
    out.push_back(obj);
    for (Transform* child : obj->transform_->Children()) CollectSubtree(&child->Owner(), out);
}

void World::FlushDestroyed() {
    // Destroying may queue more (OnDestroy of one manager destroying another object): loop until empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken out while they are worked through (destroying may queue more), their storage kept.
        std::vector<Ref<Component>>& comps = componentsDestroying_;
        comps.swap(componentDestroyQueue_);
        // Each Ref is tested because an earlier teardown in the batch may have taken its target
        // along.
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.Get());
        comps.clear();
        std::vector<Ref<SceneObject>>& objs = objectsDestroying_;
        objs.swap(destroyQueue_);
        for (auto& o : objs)
            if (o) DestroyNow(o.Get());
        objs.clear();
    }
    Compact();
}

void World::DestroyComponentNow(Component* c) {
    SceneObject* owner = c->owner_;
    if (!owner) return;
    StructureChanged();
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    // OnDisable is owed only if OnEnable ran, and OnDestroy only if Awake did. The flag is cleared
    // first, so OnDisable cannot be called twice.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    tasks_.StopOwnedBy(c);
    // Must come before the erase, which frees c.
    ReleaseSlot(c);
    // OnDestroy may have added components to the owner: find the entry again.
    it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Works in passes over the subtree: mark all, OnDisable for all, OnDestroy for all, then free. No
// object is freed while a callback of the subtree is still to come.
void World::DestroyNow(SceneObject* obj) {
    StructureChanged();
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    for (SceneObject* o : subtree) {
        o->destroyQueued_ = true;
        for (auto& c : o->components_) c->destroyQueued_ = true;
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        // An index, not an iterator: OnDestroy may add components to this list and move its
        // storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) c->OnDestroy();
            tasks_.StopOwnedBy(c);
        }
    }
    obj->transform_->SetParent(nullptr, true);
    // Children first so no transform outlives the parent it points at.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& c : o->components_) ReleaseSlot(c.get());
        const size_t idx = o->worldIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) objects_[idx].reset();
    }
    objectsDirty_ = true;
}

// Does nothing to a slot that no longer holds c. The hole is marked kSettled so that neither
// search of the frame loop stops at it and the Wake test fails there.
void World::ReleaseSlot(Component* c) {
    if (c->worldSlot_ < components_.size() && components_[c->worldSlot_] == c) {
        components_[c->worldSlot_] = nullptr;
        settled_[c->worldSlot_] = kSettled;
    }
    componentsDirty_ = true;
}

// Keeps the order of the survivors, on which Find's creation order rests. Slots {A, null, B}
// become {A, B}, with B's worldSlot_ going from 2 to 1; the state bytes move along with their
// components.
void World::Compact() {
    if (objectsDirty_) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        objectsDirty_ = false;
    }
    if (componentsDirty_) {
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!components_[i]) continue;
            components_[kept] = components_[i];
            settled_[kept] = settled_[i];
            components_[kept]->worldSlot_ = kept;
            ++kept;
        }
        components_.resize(kept);
        settled_.resize(kept);
        componentsDirty_ = false;
    }
}

}  // namespace eng

namespace eng {
// Skips the null entries that exist between a teardown and the next Compact.
size_t World::ObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}
}  // namespace eng
