/*
 * Converts between Euler angles in degrees and quaternions; both directions must keep the same Y *
 * X * Z order, or a round trip changes the rotation.
 */
#include "platform/base/Vector.h"

#include <algorithm>
#include <cmath>

namespace platform {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion EulerToQuaternion(const Vector3& e) {
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle would otherwise come out as almost 360.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
    // Inverse of Y * X * Z: read the rotation matrix's columns.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        // Near 90 degrees of pitch, Y and Z turn about the same axis, so y takes the whole turn.
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace platform
