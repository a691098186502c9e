#include "content/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace content {

using platform::Vector3;

namespace {
// The share of a gap an exponential approach at `rate` per second closes in dt seconds, the
// same at any frame rate.
float Approach(float rate, float dt) {
    return 1.0f - std::exp(-rate * std::max(dt, 0.0f));
}
}  // namespace

void CameraRig::Follow(platform::Transform* pivot, platform::Rigidbody* body) {
    pivot_ = pivot;
    pivotObject_ = pivot ? &pivot->gameObject() : nullptr;
    body_ = body;
    bodyObject_ = body ? &body->gameObject() : nullptr;
    placed_ = false;
}

void CameraRig::Start() {
    Snap();
}

void CameraRig::LateUpdate() {
    Place(platform::Time::deltaTime(), !placed_);
}

void CameraRig::Snap() {
    Place(0, true);
}

void CameraRig::Place(float dt, bool snap) {
    if (!pivotObject_) return;
    const Vector3 from = pivot_->position();
    const Vector3 wantedArm = pivot_->rotation() * arm;
    const float full = glm::length(wantedArm);
    if (full < 1e-4f) return;
    const Vector3 wanted = wantedArm / full;
    if (snap) {
        direction_ = wanted;
    } else {
        const Vector3 swung = direction_ + (wanted - direction_) * Approach(swingRate, dt);
        direction_ = glm::length(swung) > 1e-4f ? glm::normalize(swung) : wanted;
    }

    // The arm reaches as far as the sweep gets before touching a building, less a hair so the
    // sphere around the camera never touches it.
    float reach = full;
    platform::RaycastHit hit;
    if (platform::Physics::SphereCast(from, probeRadius, direction_, full, hit))
        reach = std::max(0.0f, hit.distance - 0.05f);
    if (snap || reach < length_)
        length_ = reach;
    else
        length_ += (reach - length_) * Approach(regrowRate, dt);

    Vector3 velocity{0, 0, 0};
    if (bodyObject_) velocity = body_->velocity();
    Vector3 ahead = velocity * lookAhead;
    ahead.y *= 0.3f;  // climbing or sinking should not nod the view much
    if (glm::length(ahead) > maxLookAhead) ahead = glm::normalize(ahead) * maxLookAhead;
    ahead_ = snap ? ahead : ahead_ + (ahead - ahead_) * Approach(4.0f, dt);

    platform::Transform& self = gameObject().transform();
    const Vector3 at = from + direction_ * length_;
    self.position(at);
    const Vector3 target = from + Vector3(0, lookHeight, 0) + ahead_;
    if (glm::length(target - at) > 1e-3f) self.LookAt(target);
    if (auto* camera = gameObject().GetComponent<platform::Camera>()) {
        const float speed = glm::length(Vector3(velocity.x, 0, velocity.z));
        const float wantedFov =
            baseFieldOfView + extraFieldOfView * std::clamp(speed / fullSpeed, 0.0f, 1.0f);
        const float fov =
            snap ? wantedFov
                 : camera->fieldOfView() + (wantedFov - camera->fieldOfView()) * Approach(2.0f, dt);
        camera->fieldOfView(fov);
    }
    placed_ = true;
}

}  // namespace content
