#pragma once
// Spins the drone's rotors: a number of degrees per frame about each rotor's own vertical axis.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Dron {

class HelixRotator : public platform::Component {
  public:
    // Slow spin while the drone idles.
    void RotateIdle();
    // Fast spin while it works.
    void RotateWork();

    // Starts spinning at the idle speed.
    void Start() override;
    // After every frame's updates: turns each rotor by Angle degrees.
    void LateUpdate() override;

    int idleAngle = 15;
    int workAngle = 30;
    std::vector<platform::Transform*> Helixes;
    bool IsReady = false;
    int Angle = 0;
};

}  // namespace Dron
