#pragma once

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// A world stepped at 1/60 s with helpers for the usual bodies. Ground: a static slab whose top is y = 0.
struct Scene {
    eng::World world;
    eng::HeadlessLoop loop{world};

    eng::PhysicsWorld& Physics() { return world.GetService<eng::PhysicsWorld>(); }

    eng::SceneObject& StaticBox(const std::string& name, const eng::Vec3& center, const eng::Vec3& size,
                                int layer = 0) {
        eng::SceneObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>(size);
        return o;
    }

    eng::SceneObject& Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // Rigidbody and collider on the same object.
    eng::SceneObject& DynamicBox(const std::string& name, const eng::Vec3& center,
                                 const eng::Vec3& size = eng::Vec3(1), int layer = 0) {
        eng::SceneObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(center);
        o.AddComponent<eng::Rigidbody>();
        o.AddComponent<eng::BoxCollider>(size);
        return o;
    }

    // The game's tile: the body on the root, the box on a child named "Collider".
    eng::SceneObject& Tile(const std::string& name, const eng::Vec3& position, int layer = 8) {
        eng::World::BuildScope scope(world);
        eng::SceneObject& root = world.CreateObject(name);
        root.GetTransform().SetPosition(position);
        root.AddComponent<eng::Rigidbody>();
        eng::SceneObject& child = world.CreateObject("Collider", &root.GetTransform());
        child.AddComponent<eng::BoxCollider>(eng::Vec3(0.7f, 0.5f, 1.0f));
        root.SetLayerRecursively(layer);
        return root;
    }

    static eng::Rigidbody& Body(eng::SceneObject& o) { return *o.GetComponent<eng::Rigidbody>(); }
    static float Y(eng::SceneObject& o) { return o.GetTransform().Position().y; }
};

}  // namespace physics_test
