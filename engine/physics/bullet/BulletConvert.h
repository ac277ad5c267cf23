#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btTransform.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/bullet/PhysicsTuning.h"

// Conversions between the engine's glm types and Bullet's. Internal to engine/physics.
namespace eng {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Resizes a box in place the way Bullet sizes a new one: the margin shrinks with small boxes and the
// outer extents (margin included) are `half`.
inline void SetBoxHalfExtents(btBoxShape& box, const btVector3& half) {
    const btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
    box.setMargin(std::min(btScalar(tuning::kMaxMargin), btScalar(0.1) * smallest));
    const btScalar margin = box.getMargin();
    box.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
}

}  // namespace eng
