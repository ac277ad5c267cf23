/*
 * Switches a component's hooks on and off and hands its timed tasks to the world's task runner.
 * Tasks start only under an active owner; without an owner, starting yields id 0 and stopping does
 * nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
World& Component::GetWorld() const {
    return owner_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) GetWorld().StructureChanged();
    if (enabled && owner_) GetWorld().Wake(*this);
    if (!owner_ || !awoken_ || !owner_->ActiveInHierarchy() || destroyQueued_) return;
    if (enabled && !enableCalled_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // matching OnDisable from the nested call.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

TaskId Component::StartTask(Task task) {
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyQueued_) return 0;
    return GetWorld().Tasks().Start(this, std::move(task));
}

// Id 0, which a refused StartTask returns, is ignored.
void Component::StopTask(TaskId id) {
    if (owner_ && id) GetWorld().Tasks().Stop(id);
}

void Component::StopAllTasks() {
    if (owner_) GetWorld().Tasks().StopOwnedBy(this);
}

bool Component::IsTaskRunning(TaskId id) const {
    return owner_ && id && GetWorld().Tasks().Running(id);
}

}  // namespace eng
