/*
 * While enabled, turns the object about z in equal steps on a repeating action in unscaled time.
 * With 12 sectors a step is 30 degrees times the direction's value.
 */
#include "template/utils/LoadingRotator.h"

#include "platform/core/Transform.h"
#include "template/utils/DelayedCallUtils.h"

namespace Template {

void LoadingRotator::OnEnable() {
    q = transform().rotation();
    currentAngle = platform::QuaternionToEuler(q).z;
    deltaAngle = static_cast<float>(static_cast<int>(direction)) * 360.0f / sectors;
    DelayedCallUtils::IvokeActionRepeating(
        this, 0, loopTime / sectors, [this] { StepRotation(); }, true);
}

void LoadingRotator::OnDisable() {
    // Needed before the next OnEnable, since a second repeating action on the same behaviour
    // throws.
    DelayedCallUtils::CancelInvokeActionRepeating(this);
}

void LoadingRotator::StepRotation() {
    currentAngle += deltaAngle;
    q = platform::EulerToQuaternion(platform::Vector3(0, 0, currentAngle));
    transform().rotation(q);
}

}  // namespace Template
