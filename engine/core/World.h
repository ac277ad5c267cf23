#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/Service.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace eng {

// Wall time of the last Step and of its physics phase, in seconds: what a frame costs the game beyond
// the simulation.
struct FrameTimings {
    double total = 0;
    double physics = 0;
};

// The scene world: owns every scene object, runs one frame at a time, and holds the engine services.
// One frame (Step):
//   1. messages posted since the last frame run, a pending scene load happens, input is latched;
//   2. physics fixed steps;  3. Start for new components, then Update;  4. timed tasks resume;
//   5. tweens advance;  6. objects marked for destruction go;  7. end-of-frame services (the renderer
//   is driven by the desktop loop after Step).
// Everything runs on one thread. The most recently constructed live World is World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object whose transform is of type T (a RectTransform for interface elements).
    template <class T>
    SceneObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        auto obj = std::make_unique<SceneObject>(*this, std::move(name), nullptr);
        obj->transform_ = std::make_unique<T>(*obj);
        return Adopt(std::move(obj), parent);
    }
    // Queues the object (and its subtree) for destruction at the end of the frame.
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);
    // First object in creation order with that name; only active ones unless includeInactive.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const;

    // While a build scope is open, Awake/OnEnable of new components wait until it closes, so a template
    // or scene builder can finish the whole tree before any component looks at it.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Scenes: builders registered by name. LoadScene happens at the start of the next frame;
    // LoadSceneNow at once (start-up, tests).
    void RegisterScene(std::string name, std::function<void(World&)> builder);
    void LoadScene(std::string name);
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }

    // Runs at the start of the next frame, before anything else (messages from a host, etc.).
    void Post(std::function<void()> fn);

    // One frame of unscaled length dt.
    void Step(float dt);
    const FrameTimings& LastFrame() const { return lastFrame_; }

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    TaskScheduler& Tasks() { return tasks_; }

    template <class T>
    T& GetService() {
        const size_t slot = ServiceSlot<T>();
        if (slot < serviceBySlot_.size() && serviceBySlot_[slot])
            return static_cast<T&>(*serviceBySlot_[slot]);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        // Only now: the service's constructor may have added others.
        if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
        serviceBySlot_[slot] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < serviceBySlot_.size() ? static_cast<T*>(serviceBySlot_[slot]) : nullptr;
    }

    // Lifecycle plumbing used by SceneObject and Component.
    void RegisterComponent(Component* c);
    void ActivateComponents(std::span<Component* const> comps);
    // The component may run again (switched on): the frame loop looks at it once more.
    void Wake(const Component& c);
    bool Building() const { return building_ > 0; }
    // Counts changes to the shape of the scene: an object switched on or off, re-parented or reordered,
    // a component added, switched on or off, queued for destruction or gone. Whoever keeps a list
    // derived from the tree rebuilds it when this moves. No two worlds ever show the same value.
    uint64_t StructureVersion() const { return structureVersion_; }
    void StructureChanged();

private:
    friend class SceneObject;

    // A number of the service type, the same in every world: services are looked up many times a frame,
    // and a map keyed by type compared the type names.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }

    SceneObject& Adopt(std::unique_ptr<SceneObject> obj, Transform* parent);
    void RunServices(FramePhase phase);
    void RunStartAndUpdate();
    void FlushDestroyed();
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void CollectSubtree(SceneObject* obj, std::vector<SceneObject*>& out) const;
    void EndBuild();
    void ReleaseSlot(Component* c);
    void Compact();

    World* previous_ = nullptr;
    uint64_t structureVersion_ = 0;
    Time time_;
    FrameTimings lastFrame_;
    TaskScheduler tasks_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // every live component, in creation order; holes are null
    // Beside each slot, what the frame loop knows of it without reading the scattered component: kStarted;
    // kSettled once there is nothing more to do (started and no Update of its own, or a hole); kDormant
    // while it cannot run (switched off, not awake), until Wake. Pooled tiles and hidden popups hold
    // most of a scene's components.
    static constexpr uint8_t kStarted = 1, kSettled = 2, kDormant = 4;
    std::vector<uint8_t> settled_;
    std::vector<Component*> pendingActivation_;
    // Lists of the activation walks (SetActive and re-parenting run during play).
    ScratchVectors<SceneObject*> objectScratch_;
    ScratchVectors<Component*> componentScratch_;
    ScratchVectors<Ref<Component>> refScratch_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<SceneObject>> objectsDestroying_;
    std::vector<Ref<Component>> componentsDestroying_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;  // posted_ as it is run, its storage kept
    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceBySlot_;  // by ServiceSlot; null where the world has none of that type
    int building_ = 0;
    bool objectsDirty_ = false;
    bool componentsDirty_ = false;
    bool shuttingDown_ = false;
};

}  // namespace eng
