/*
 * Forwards static calls to the physics service of the current World, looked up anew each time.
 * Without a World, ray casts and gravity changes log an error, while reading gravity quietly
 * returns a default.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics::Raycast: no current World");
        return false;
    }
    return world->GetService<PhysicsWorld>().Raycast(ray, maxDistance, layerMask, hit);
}

Vec3 Physics::Gravity() {
    World* world = World::Current();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return world ? world->GetService<PhysicsWorld>().Gravity() : Vec3(0, -10, 0);
}

void Physics::SetGravity(const Vec3& gravity) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics::SetGravity: no current World");
        return;
    }
    world->GetService<PhysicsWorld>().SetGravity(gravity);
}

}  // namespace eng
