/*
 * Keeps the component's physics settings and passes them to its Bullet body while the world has
 * one. Friction and velocities go straight to the live body, whereas mass, gravity, kinematic
 * state and constraints are stored first and then make the world rebuild the object. Lasting
 * forces and torques only add up in fields here, and pose calls go to the object's transform.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 Gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Null without a world or without a body in it; callers then work on the stored fields alone.
btRigidBody* Body(const Rigidbody* rb) {
    auto* w = PhysicsWorld::IfExists();
    return w ? w->BodyOf(rb) : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (auto* w = PhysicsWorld::IfExists()) w->Remove(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::IfExists()) w->Remove(this);
}

void Rigidbody::mass(float value) {
    mass_ = value;
    if (Body(this)) PhysicsWorld::Get().Rebuild(&gameObject());
}

void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
    if (Body(this)) PhysicsWorld::Get().Rebuild(&gameObject());
}

void Rigidbody::friction(float value) {
    // Input outside the range is pulled in: 1.5 is stored as 1 and -0.2 as 0.
    friction_ = std::clamp(value, 0.0f, 1.0f);
    if (btRigidBody* body = Body(this)) body->setFriction(friction_);
}

void Rigidbody::isKinematic(bool value) {
    isKinematic_ = value;
    if (Body(this)) PhysicsWorld::Get().Rebuild(&gameObject());
}

void Rigidbody::constraints(int value) {
    constraints_ = value;
    if (Body(this)) PhysicsWorld::Get().Rebuild(&gameObject());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call: an acceleration of 3 on mass 2 adds a force
            // of 6, and a later mass change does not rescale it.
            force_ += force * mass_;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on mass 2 adds 5 to the velocity. The floor of 1e-4 prevents a
            // division by zero mass.
            velocity(velocity() + force / std::max(mass_, 1e-4f));
            break;
        case ForceMode::VelocityChange:
            velocity(velocity() + force);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            angularVelocity(angularVelocity() + torque);
            break;
    }
}

Vector3 Rigidbody::velocity() const {
    // The simulation changes the live body's velocity, so the field answers only when there is no
    // body.
    if (auto* b = Body(this)) return Gl(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::velocity(const Vector3& value) {
    velocity_ = value;
    if (auto* b = Body(this)) b->setLinearVelocity(Bt(value));
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* b = Body(this)) return Gl(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::angularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    if (auto* b = Body(this)) b->setAngularVelocity(Bt(value));
}

Vector3 Rigidbody::position() const {
    return gameObject().transform().position();
}

// The transform is the truth between steps; the world picks the change up before its next step.
void Rigidbody::position(const Vector3& value) {
    gameObject().transform().position(value);
}

Quaternion Rigidbody::rotation() const {
    return gameObject().transform().rotation();
}

void Rigidbody::rotation(const Quaternion& value) {
    gameObject().transform().rotation(value);
}

}  // namespace platform
