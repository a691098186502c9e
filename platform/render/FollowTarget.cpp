/*
 * Places this object at the target's position plus the offset, in each LateUpdate or at once
 * through Snap.
 */
#include "platform/render/FollowTarget.h"

#include "platform/core/GameObject.h"

namespace platform {

void FollowTarget::target(Transform* t) {
    target_ = t;
    targetObject_ = t ? &t->gameObject() : nullptr;
    // The tilt is taken here, so with followYaw a rotation given to this object later is
    // overwritten by the next Snap.
    ownRotation_ = gameObject().transform().rotation();
}

Transform* FollowTarget::target() const {
    return targetObject_ ? target_ : nullptr;
}

void FollowTarget::LateUpdate() {
    Snap();
}

void FollowTarget::Snap() {
    Transform* t = target();
    if (!t) return;
    Transform& self = gameObject().transform();
    self.position(t->position() + offset);
    if (followYaw) self.rotation(AngleAxis(t->eulerAngles().y, {0, 1, 0}) * ownRotation_);
}

}  // namespace platform
