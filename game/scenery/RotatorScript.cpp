#include "game/scenery/RotatorScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace Dron {

void RotatorScript::Update() {
    platform::Transform& t = transform();
    platform::Vector3 axis = RotateVector;
    if (t.parent()) axis = t.parent()->rotation() * axis;
    if (glm::length(axis) < 1e-6f) return;
    platform::Vector3 pivot = t.position();
    if (BoundsCenterMode)
        if (auto* r = gameObject().GetComponent<platform::MeshRenderer>())
            pivot = r->boundsCenter();
    const platform::Quaternion turn =
        platform::AngleAxis(Speed * platform::Time::deltaTime(), glm::normalize(axis));
    t.position(pivot + turn * (t.position() - pivot));
    t.rotation(turn * t.rotation());
}

}  // namespace Dron
