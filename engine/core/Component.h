#pragma once

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace eng {

class SceneObject;
class Transform;
class World;
class Collider;

// Base of every behaviour attached to a scene object. The owning SceneObject holds it; the World calls
// the hooks: Awake once when the object is first active, OnEnable/OnDisable as it is switched on and off,
// Start before its first Update, Update every frame while active and enabled, OnDestroy once at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Timed tasks owned by this component; they stop when its object is switched off or destroyed.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();
    bool IsTaskRunning(TaskId id) const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default one marks the component, and the world calls it no more: most components (renderers,
    // colliders, graphics) have no Update, and a heap of tiles holds thousands of them.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // true: the controls on this object and below it take no input (an interface group switched off).
    // Buttons ask every frame, up their parents: a virtual call is far cheaper than a type test there.
    virtual bool BlocksInteraction() const { return false; }
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyQueued_ = false;
    bool noUpdate_ = false;
    size_t worldSlot_ = 0;

public:
    bool DestroyQueued() const { return destroyQueued_; }
};

}  // namespace eng

// Component::GetComponent and the SceneObject templates are defined there.
#include "engine/core/SceneObject.h"
