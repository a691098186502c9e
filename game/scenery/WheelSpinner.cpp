/*
 * Computes one rotation a frame through RotatorScript and applies it to each wheel in the list.
 */
#include "game/scenery/WheelSpinner.h"

#include "game/scenery/RotatorScript.h"
#include "platform/core/Transform.h"

namespace Dron {

void WheelSpinner::Update() {
    // A near-zero axis has no direction to normalise in FrameTurn, so the wheels stay still.
    if (glm::length(RotateVector) < 1e-6f) return;
    const platform::Quaternion turn = RotatorScript::FrameTurn(Speed, RotateVector);
    for (platform::Transform* wheel : Wheels)
        if (wheel) wheel->localRotation(turn * wheel->localRotation());
}

}  // namespace Dron
