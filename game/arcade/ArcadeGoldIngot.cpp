/*
 * Gives an object taken from the pool its size and its launch.
 */
#include "game/arcade/ArcadeGoldIngot.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Random.h"
#include "engine/physics/Rigidbody.h"

void ArcadeGoldIngot::Awake() {
    if (!rigidbody) rigidbody = GameObject().GetComponent<eng::Rigidbody>();
}

void ArcadeGoldIngot::Init(const eng::Vec3& velocity) {
    if (type == Arcade_FallType::随机石块) {
        // Drawn in whole hundredths, so 175 gives 1.75; the + 1 lets 250 itself come up. The scale
        // is set outright, so sizes don't build up on reuse.
        const float s = static_cast<float>(eng::Random::Range(kMinStoneScale, kMaxStoneScale + 1)) / 100.0f;
        GetTransform().SetLocalScale(eng::Vec3(s));
    }
    if (rigidbody) rigidbody->AddForce(velocity, eng::ForceMode::VelocityChange);
}
