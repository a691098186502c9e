/*
 * Ties colliders to the physics world and turns their settings into Bullet shapes. Enabling adds
 * the collider, disabling or destroying it removes it, and a setter stores its value before
 * Changed asks the world to rebuild the whole object. MakeShape combines the stored sizes with the
 * scale it is given.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Does nothing when the world is already gone.
Collider::~Collider() {
    if (auto* w = PhysicsWorld::IfExists()) w->Remove(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->Remove(this);
}

void Collider::isTrigger(bool value) {
    isTrigger_ = value;
    Changed();
}

void Collider::center(const Vector3& value) {
    center_ = value;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Collider::Changed() {
    // An inactive collider just keeps the new value in its field for a later MakeShape.
    if (!isActiveAndEnabled()) return;
    if (auto* w = PhysicsWorld::IfExists()) w->Rebuild(&gameObject());
}

void BoxCollider::size(const Vector3& value) {
    size_ = value;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    // Bullet takes half extents, and abs keeps them positive under a mirroring scale: size 2 at
    // scale -3 gives 3.
    const Vector3 half = glm::abs(size_ * scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void SphereCollider::radius(float value) {
    radius_ = value;
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::radius(float value) {
    radius_ = value;
    Changed();
}

void CapsuleCollider::height(float value) {
    height_ = value;
    Changed();
}

void CapsuleCollider::direction(int axis) {
    // An axis outside 0..2 falls back to Y.
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    Changed();
}

// Bullet wants the length between the cap centres, while height_ includes the caps: height 2 and
// radius 0.5 at scale 1 give a straight part of 1.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    const float along = direction_ == 0 ? s.x : direction_ == 1 ? s.y : s.z;
    const float across = direction_ == 0   ? std::max(s.y, s.z)
                         : direction_ == 1 ? std::max(s.x, s.z)
                                           : std::max(s.x, s.y);
    const float r = radius_ * across;
    // The straight part never goes negative: a capsule shorter than its caps is a sphere.
    const float straight = std::max(0.0f, height_ * along - 2 * r);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace platform
