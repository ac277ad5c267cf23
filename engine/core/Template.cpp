#include "engine/core/Template.h"

#include "engine/core/World.h"

namespace eng {

SceneObject& Template::Instantiate(World& world, Transform* parent) const {
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject(name_ + "(Clone)", parent);
    if (build_) build_(root);
    return root;
}

SceneObject& Template::Instantiate(World& world, const Vec3& position, const Quat& rotation,
                                   Transform* parent) const {
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject(name_ + "(Clone)", parent);
    if (build_) build_(root);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace eng
