/*
 * Forwards static calls to the single PhysicsWorld, which Get() creates and hooks into the fixed
 * step on first use, so even reading gravity creates it.
 */
#include "platform/physics/Physics.h"

#include "platform/base/ClassState.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::gravity(const Vector3& value) {
    PhysicsWorld::Get().gravity(value);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         float maxDistance, RaycastHit& hit) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, hit);
}

// A step of zero or less does nothing, leaving queued forces pending.
void Physics::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}

int Physics::ColliderCount() {
    // Counting must not create a world.
    auto* w = PhysicsWorld::IfExists();
    return w ? w->ColliderCount() : 0;
}

// Gravity returns to its default with the next world.
void Physics::Reset() {
    PhysicsWorld::Destroy();
}
// Initializing this constant performs the registration.
[[maybe_unused]] const bool kPhysicsStateRegistered =
    platform::ClassState::Register("Physics", &Physics::Reset);

}  // namespace platform
