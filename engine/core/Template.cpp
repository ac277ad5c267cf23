/*
 * Builds a copy inside a World::BuildScope that lasts until Instantiate returns: first the root,
 * then the builder if there is one, and last the pose if one was given.
 */
#include "engine/core/Template.h"

#include "engine/core/World.h"

namespace eng {

SceneObject& Template::MakeRoot(World& world, Transform* parent) const {
    if (makeRoot_) return makeRoot_(world, name_ + "(Clone)", parent);
    return world.CreateObject(name_ + "(Clone)", parent);
}

SceneObject& Template::Instantiate(World& world, Transform* parent) const {
    World::BuildScope scope(world);
    SceneObject& root = MakeRoot(world, parent);
    if (build_) build_(root);
    return root;
}

SceneObject& Template::Instantiate(World& world, const Vec3& position, const Quat& rotation,
                                   Transform* parent) const {
    World::BuildScope scope(world);
    SceneObject& root = MakeRoot(world, parent);
    if (build_) build_(root);
    // Comes after the builder, so the given world pose replaces one the builder set on the root.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace eng
