/*
 * Leans the model a little further toward the input on each ChangeAxis call, and levels it with
 * two timed tweens when Stop is called. Both write the same local angles, so each first kills the
 * tweens registered under this object.
 */
#include "game/flight/DronTilt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace Dron {

namespace {
constexpr float kSmoothTime = 0.2f;
}

// With current 0, target 10 and 0.02 s, x is 0.2 and decay about 0.819, so the result is about
// 0.17. Calls must repeat for the tilt to build up.
float DronTilt::SmoothStep(float current, float target, float deltaTime) {
    const float omega = 2.0f / kSmoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Starting each call at rest, the velocity term drops out and only the decay remains.
    const float change = current - target;
    const float temp = (omega * change) * deltaTime;
    return target + (change + temp) * decay;
}

platform::Transform& DronTilt::Mesh() {
    return MeshTransform ? *MeshTransform : gameObject().transform();
}

void DronTilt::ChangeAxis(float horizontal, float vertical) {
    platform::Tween::Kill(this);
    Angles = Mesh().localEulerAngles();
    const float dt = platform::Time::deltaTime();

    float pitchTarget = 10.0f * vertical;
    // An angle above 300 stands for a small backward tilt, 355 being -5. The target is lifted by a
    // turn as well, or the smoothing would swing the model the long way round toward 0.
    if (Angles.x > 300) pitchTarget += 359.999f;
    rotationX = SmoothStep(Angles.x, pitchTarget, dt);

    float rollTarget = -10.0f * horizontal;
    if (Angles.z > 300) rollTarget = 359.999f - 10.0f * horizontal;
    rotationZ = SmoothStep(Angles.z, rollTarget, dt);

    Mesh().localEulerAngles({rotationX, Angles.y, rotationZ});
}

void DronTilt::Stop(float time) {
    if (IsDestroying) return;
    platform::Tween::Kill(this);
    const platform::Vector3 start = Mesh().localEulerAngles();
    // For the same reason a roll of 355 levels out at 360, not at 0.
    const float rollEnd = start.z > 300 ? 360.0f : 0.0f;
    const float pitchEnd = start.x > 300 ? 360.0f : 0.0f;
    // Each tween reads the other's axis afresh, so the two can run together without undoing each
    // other. SetTarget is what lets Kill(this) find them.
    platform::Tween::To(start.z, rollEnd, time, [this, start](float value) {
        const platform::Vector3 now = Mesh().localEulerAngles();
        Mesh().localEulerAngles({now.x, start.y, value});
    }).SetTarget(this);
    platform::Tween::To(start.x, pitchEnd, time, [this, start](float value) {
        const platform::Vector3 now = Mesh().localEulerAngles();
        Mesh().localEulerAngles({value, start.y, now.z});
    }).SetTarget(this);
}

void DronTilt::OnDestroy() {
    // Set before the kill, so a later Stop cannot start new tweens on a dying object.
    IsDestroying = true;
    platform::Tween::Kill(this);
}

}  // namespace Dron
