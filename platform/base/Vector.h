#pragma once
// The engine's vector and rotation types, and rotation helpers with its angle conventions:
// angles in degrees, Euler angles applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

Quaternion EulerToQuaternion(const Vector3& degrees);
Vector3 QuaternionToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);

}  // namespace platform
