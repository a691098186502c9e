#pragma once
// The physics world of the running scene: stepped after each round of FixedUpdate with the fixed
// time step, then trigger entries are reported to the components of both objects.
#include <functional>

#include "platform/base/Vector.h"

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0.0f;
};

class Physics {
  public:
    static Vector3 gravity();
    static void gravity(const Vector3& value);
    // The nearest solid (non-trigger) collider hit by the ray within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit& hit);
    // Runs one simulation step now (tests; the frame loop steps on its own).
    static void Simulate(float step);
    // Number of colliders and bodies in the world.
    static int ColliderCount();
    // Drops the world and its frame hook (in-process tests).
    static void Reset();
};

}  // namespace platform
