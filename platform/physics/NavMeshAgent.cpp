/*
 * Keeps an agent's settings and destination and passes each change on to NavWorld, which lists the
 * agent while it is enabled and does the steering.
 */
#include "platform/physics/NavMeshAgent.h"

#include "platform/core/Transform.h"
#include "platform/physics/NavWorld.h"

namespace platform {

void NavMeshAgent::speed(float value) {
    speed_ = value;
    PushParams();
}

void NavMeshAgent::acceleration(float value) {
    acceleration_ = value;
    PushParams();
}

void NavMeshAgent::radius(float value) {
    radius_ = value;
    PushParams();
}

void NavMeshAgent::height(float value) {
    height_ = value;
    PushParams();
}

// Update receives only the agent, so a setter must store its new value before calling this.
void NavMeshAgent::PushParams() {
    NavWorld::Update(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Kept even when it cannot be steered to yet: an agent that joins a mesh later heads there.
    destination_ = target;
    hasDestination_ = true;
    Vector3 snapped;
    if (!NavWorld::Steer(this, target, snapped)) return false;
    destination_ = snapped;
    return true;
}

Vector3 NavMeshAgent::velocity() const {
    return NavWorld::Velocity(this);
}

void NavMeshAgent::OnEnable() {
    // Without this, destination() would answer the origin, the field's default.
    if (!hasDestination_) destination_ = transform().position();
    NavWorld::Enlist(this);
}

void NavMeshAgent::OnDisable() {
    NavWorld::Dismiss(this);
}

// Dismissed here as well, for an agent destroyed without being disabled first.
NavMeshAgent::~NavMeshAgent() {
    NavWorld::Dismiss(this);
}

}  // namespace platform
