#pragma once
// Turns its object steadily about an axis, through its own position or the centre of its
// renderer: fans, wheels, the sun's light. The axis is in the parent's space, so a wheel keeps
// turning about its axle while its car turns; without a parent it is the world's.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace Dron {

class RotatorScript : public platform::Component {
  public:
    RotatorScript() = default;
    RotatorScript(float speed, const platform::Vector3& axis) : Speed(speed), RotateVector(axis) {}

    // Every frame: turns by Speed × frame time degrees.
    void Update() override;
    // This frame's turn at speed degrees per second about axis (not zero).
    static platform::Quaternion FrameTurn(float speed, const platform::Vector3& axis);

    // Turn about the centre of the object's renderer (its position when it has none).
    bool BoundsCenterMode = false;
    // Degrees per second.
    float Speed = 1;
    platform::Vector3 RotateVector{0, 1, 0};
};

}  // namespace Dron
