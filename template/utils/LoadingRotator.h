#pragma once
// A loading spinner: while enabled, turns its object about the view axis in fixed jumps,
// one full turn per loopTime seconds of unscaled time.
#include "platform/base/Vector.h"
#include "platform/core/Component.h"

namespace Template {

enum class RotateDirection { ClockWise = -1, CounterClockWise = 1 };

class LoadingRotator : public platform::Behaviour {
  public:
    RotateDirection direction = RotateDirection::ClockWise;
    // Seconds per full turn.
    float loopTime = 0.75f;
    // Jumps per full turn.
    int sectors = 9;

    // Takes the current angle and starts jumping every loopTime / sectors seconds.
    void OnEnable() override;
    // Stops the jumps.
    void OnDisable() override;

  private:
    void StepRotation();

    float currentAngle = 0;
    float deltaAngle = 0;
    platform::Quaternion q{1, 0, 0, 0};
};

}  // namespace Template
