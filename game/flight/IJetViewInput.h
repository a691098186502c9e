#pragma once
// The narrow interfaces every input controller drives the drone through.
#include "platform/core/Transform.h"

namespace DronData {
class DronData;
}
namespace platform {
class Rigidbody;
}

namespace Dron {

class IJetViewInput {
  public:
    virtual ~IJetViewInput() = default;
    virtual DronData::DronData* DronData() = 0;
    // Sideways input (right positive) and forward input (forward positive).
    virtual void MoveToDirection(float direction, float velocity) = 0;
    virtual void StopMovement() = 0;
    virtual void SetAltitude(float altitude) = 0;
    virtual void HoldAltitude() = 0;
    // x turns the heading, y pitches the camera.
    virtual void Rotate(const platform::Vector2& rotation) = 0;
};

// What a controller may read about the drone's body (the autopilot steers by it).
class IJetViewExt {
  public:
    virtual ~IJetViewExt() = default;
    virtual platform::Transform* JetTransform() = 0;
    virtual platform::Rigidbody* JetRigidBody() = 0;
};

}  // namespace Dron
