#pragma once
// Turns all the wheels of one vehicle steadily about their axles: one component and one call a
// frame for the set, where a rotator on each wheel would cost one of each per wheel.
#include <vector>

#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace platform {
class Transform;
}

namespace Dron {

class WheelSpinner : public platform::Component {
  public:
    // Every frame: turns each wheel by Speed × frame time degrees about RotateVector.
    void Update() override;

    // The wheels, each turned in its parent's space (the axle of a wheel on a car).
    std::vector<platform::Transform*> Wheels;
    // Degrees per second.
    float Speed = 0;
    platform::Vector3 RotateVector{1, 0, 0};
};

}  // namespace Dron
