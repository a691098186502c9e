#pragma once
// Tilts the drone's visible model toward the direction of travel and levels it out again.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Dron {

class DronTilt : public platform::Component {
  public:
    // One smoothing step of pitch and roll toward the input (each in -1..1).
    void ChangeAxis(float horizontal, float vertical);
    // Levels the model out over `time` seconds.
    void Stop(float time);
    // From now on Stop does nothing: the object is going away.
    void OnDestroy() override;

    // One critically damped smoothing step (smooth time 0.2 s) from current toward target.
    static float SmoothStep(float current, float target, float deltaTime);

    platform::Transform* MeshTransform = nullptr;
    platform::Vector3 Angles{0, 0, 0};
    float rotationZ = 0;
    float rotationX = 0;
    bool IsDestroying = false;

  private:
    platform::Transform& Mesh();
};

}  // namespace Dron
