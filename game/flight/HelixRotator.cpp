/*
 * Turns the rotors by a fixed angle per frame; the Rotate methods merely choose the angle that
 * LateUpdate applies next. At 15 degrees a full turn takes 24 frames, whatever their length.
 */
#include "game/flight/HelixRotator.h"

namespace Dron {

void HelixRotator::RotateIdle() {
    Angle = idleAngle;
}

void HelixRotator::RotateWork() {
    Angle = workAngle;
}

void HelixRotator::Start() {
    IsReady = true;
    Angle = idleAngle;
}

void HelixRotator::LateUpdate() {
    if (!IsReady) return;
    for (platform::Transform* helix : Helixes) {
        if (!helix) continue;
        helix->localRotation(
            helix->localRotation() *
            platform::AngleAxis(static_cast<float>(Angle), platform::Vector3(0, 1, 0)));
    }
}

}  // namespace Dron
