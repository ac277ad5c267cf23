/*
 * Keeps a node's effective active state and turns its changes into component hooks. SetActive and
 * re-parenting both reach OnHierarchyChanged, which updates the flags of the whole subtree,
 * gathers the components of the objects that flipped, and only then activates or disables them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world), name_(std::move(name)), transform_(std::move(transform)) {
    if (!transform_) transform_ = std::make_unique<Transform>(*this);
}

SceneObject::~SceneObject() {
    // Refs to this object read null from here on, even while its components are being destroyed.
    MarkDead();
    for (auto& c : components_) c.reset();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_->Children()) child->Owner().SetLayerRecursively(layer);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_->StructureChanged();
    world_->RegisterComponent(raw);
    // While the world is building, activation is queued instead of run at once.
    if (world_->Building()) {
        world_->pendingActivation_.push_back(raw);
    } else if (activeInHierarchy_) {
        world_->ActivateComponents(std::span<Component* const>(&raw, 1));
    }
}

// Lists only objects whose effective state flips, parents before children. A child with
// activeSelf_ false under a parent being switched on stays off and is not listed.
void SceneObject::CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Transform* child : transform_->Children()) child->Owner().CollectActivationChanges(now, changed);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->StructureChanged();
    OnHierarchyChanged();
}

void SceneObject::OnHierarchyChanged() {
    const Transform* parent = transform_->Parent();
    // A root counts as having an active parent, so its own flag decides.
    const bool parentActive = parent ? parent->Owner().ActiveInHierarchy() : true;
    auto changedLease = world_->objectScratch_.Borrow();
    std::vector<SceneObject*>& changed = *changedLease;
    CollectActivationChanges(parentActive, changed);
    if (changed.empty()) return;
    auto compsLease = world_->componentScratch_.Borrow();
    std::vector<Component*>& comps = *compsLease;
    // The pointers are copied out before any hook runs, since a hook may attach components and so
    // reallocate components_.
    for (SceneObject* o : changed)
        for (auto& c : o->components_)
            if (!c->destroyQueued_) comps.push_back(c.get());
    // One change flips a whole subtree the same way.
    if (changed.front()->activeInHierarchy_) {
        if (world_->Building()) {
            world_->pendingActivation_.insert(world_->pendingActivation_.end(), comps.begin(), comps.end());
        } else {
            world_->ActivateComponents(comps);
        }
        return;
    }
    for (Component* c : comps) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        // Runs for components without a pending OnDisable too, as a disabled component may still
        // own tasks.
        world_->Tasks().StopOwnedBy(c);
    }
}

}  // namespace eng
