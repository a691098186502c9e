#include "game/scenery/RotatorScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace Dron {

platform::Quaternion RotatorScript::FrameTurn(float speed, const platform::Vector3& axis) {
    return platform::AngleAxis(speed * platform::Time::deltaTime(), glm::normalize(axis));
}

void RotatorScript::Update() {
    if (glm::length(RotateVector) < 1e-6f) return;
    platform::Transform& t = transform();
    // The axis is in the parent's space, so the turn composes onto the local rotation.
    const platform::Quaternion turn = FrameTurn(Speed, RotateVector);
    t.localRotation(turn * t.localRotation());
    if (!BoundsCenterMode) return;
    // Turning about the renderer's centre moves the object too when that centre is off its
    // position; primitives are centred on their objects, so that costs nothing then.
    auto* r = gameObject().GetComponent<platform::MeshRenderer>();
    if (!r) return;
    const platform::Vector3 pivot = r->boundsCenter(), at = t.position();
    if (glm::length(at - pivot) < 1e-6f) return;
    const platform::Quaternion worldTurn =
        t.parent() ? t.parent()->rotation() * turn * glm::inverse(t.parent()->rotation()) : turn;
    t.position(pivot + worldTurn * (at - pivot));
}

}  // namespace Dron
