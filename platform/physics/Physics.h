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
    // The nearest world obstacle (a solid collider without a rigid body: buildings, walls, the
    // ground) that a sphere of `radius` touches when swept from origin along direction within
    // maxDistance. hit.distance is how far the sphere's centre travelled before the touch, so a
    // sphere placed there stays clear of the obstacle. Moving bodies and triggers are ignored.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           float maxDistance, RaycastHit& hit);
    // Runs one simulation step now (tests; the frame loop steps on its own).
    static void Simulate(float step);
    // Number of colliders and bodies in the world.
    static int ColliderCount();
    // Drops the world and its frame hook (in-process tests).
    static void Reset();
};

}  // namespace platform
