#include "engine/core/Math.h"

#include <cmath>

namespace eng {

Quat EulerToQuat(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}
}  // namespace

Vec3 QuatToEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of R = Ry * Rx * Rz; read the angles back from it.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row r, col c) = m[c][r].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {
        x = sinX > 0 ? 90.0f : -90.0f;
        y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
        z = 0;
    } else {
        x = std::asin(sinX) * kRadToDeg;
        y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
        z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

}  // namespace eng
