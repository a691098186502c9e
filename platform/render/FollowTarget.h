#pragma once
// Keeps its object over a moving target: after every frame's updates it stands at the target's
// position plus a fixed world offset, so a camera on it follows the target without turning
// with it, unless it is asked to take the target's heading too.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class FollowTarget : public Behaviour {
  public:
    // What is followed; null (or a destroyed object) leaves this one where it is.
    void target(Transform* t);
    Transform* target() const;
    // Added to the target's world position.
    Vector3 offset{0, 0, 0};
    // Also turn about the vertical axis with the target, keeping this object's own tilt.
    bool followYaw = false;

    // Moves to the target once all of the frame's updates have moved it.
    void LateUpdate() override;
    // Takes the place at once, so the first frame is already right.
    void Snap();

  private:
    Ref<GameObject> targetObject_;
    Transform* target_ = nullptr;
    Quaternion ownRotation_{1, 0, 0, 0};
};

}  // namespace platform
