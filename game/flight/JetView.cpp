/*
 * Turns flight calls into physics and feedback: movement and climb calls add force to the rigid
 * body, while turn calls set its heading and the camera's pitch. IsMoving and IsAlting record
 * which inputs are held, and the rotors and their sound fall back to idle once both are false.
 * Init comes first, as it finds the transform, the controller and the starting camera pitch, and
 * subscribes to the game mode changes.
 */
#include "game/flight/JetView.h"

#include <algorithm>

#include "game/core/ContentManager.h"
#include "game/flight/BaseController.h"
#include "game/flight/DronTilt.h"
#include "game/flight/HelixRotator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "template/sound/Sound.h"
#include "template/utils/Utils.h"

namespace Dron {

void JetView::Init(ContentManager* cm) {
    CM = cm;
    Controller = cm->Controller();
    if (!jetTransform) jetTransform = &gameObject().transform();
    // Seeds CamRotation from the scene's camera, so the first Rotate continues from the present
    // pitch instead of from 0.
    if (dronData && dronData->cameraCenter) {
        const float pitch =
            Template::Utils::NormalEuler(dronData->cameraCenter->localEulerAngles().x);
        CamRotation = std::clamp(pitch, dronData->minAngle, dronData->maxAngle);
    }
    cm->OnChangeGameMode.Subscribe(this, &JetView::HandleGameModeChange);
    if (dronData) ChangeColor(dronData->stats.color);
    SetPitch(lowPitch);
    if (HelixSound) HelixSound->PlayLooped();
}

void JetView::HandleGameModeChange(const void*, const ChangeGameModeArgs& e) {
    if (!Controller) return;
    if (IsMode<ModeGame>(e.GameMode())) {
        Controller->SetActive(true);
    } else {
        Controller->SetActive(false);
        StopMovement();
    }
}

void JetView::ApplyBodyColor(const std::shared_ptr<DronData::DronColor>& color) {
    if (!dronData || !color || !dronData->settings.dronMaterial) return;
    dronData->settings.dronMaterial->SetColor("_Color", platform::Color(color->Color()));
}

void JetView::PreviewColor(const std::shared_ptr<DronData::DronColor>& color) {
    ApplyBodyColor(color);
}

void JetView::ChangeColor(const std::shared_ptr<DronData::DronColor>& color) {
    if (!dronData || !color) return;
    dronData->stats.Color(color);
    ApplyBodyColor(color);
}

void JetView::ResetColor() {
    if (dronData) ApplyBodyColor(dronData->stats.color);
}

int JetView::SpeedLevel() const {
    return dronData ? dronData->physics.jetMaxVelocity : 1;
}

// With the default multiplier of 3, level 4 gives 3 * 4 + 5 = 17. Without drone data the level is
// 1 and the force is 8.
float JetView::Force() const {
    return velocityMultiplier * static_cast<float>(SpeedLevel()) + 5.0f;
}

platform::Vector3 JetView::Position() const {
    return jetTransform ? jetTransform->position() : gameObject().transform().position();
}

void JetView::MoveToDirection(float direction, float velocity) {
    IsMoving = true;
    if (DronTilt) DronTilt->ChangeAxis(direction, velocity);
    StartHelixAnimation();
    if (!jetRigidBody || !jetTransform) return;
    jetRigidBody->AddForce(
        (jetTransform->forward() * velocity + jetTransform->right() * direction) * Force());
}

void JetView::StopMovement() {
    if (IsDestroying) return;
    // Must be cleared before StopHelixAnimation, which keeps the work speed while either input
    // flag is set.
    IsMoving = false;
    if (DronTilt) DronTilt->Stop(1.5f);
    StopHelixAnimation();
}

void JetView::SetAltitude(float altitude) {
    IsAlting = true;
    StartHelixAnimation();
    if (!jetRigidBody || !jetTransform) return;
    const int ceiling = dronData ? dronData->physics.jetMaxAltitude : 10;
    // Above the ceiling, force is withheld only while the body still rises. With a ceiling of 10,
    // a drone at 10.5 and rising gets none; once it stops rising, input pushes it again.
    const bool aboveAndRising =
        jetTransform->position().y > static_cast<float>(ceiling) && jetRigidBody->velocity().y > 0;
    if (!aboveAndRising) jetRigidBody->AddForce(jetTransform->up() * altitude * Force());
}

void JetView::HoldAltitude() {
    IsAlting = false;
    StopHelixAnimation();
}

void JetView::Rotate(const platform::Vector2& rotation) {
    if (!jetRigidBody) return;
    const platform::Vector3 e = platform::QuaternionToEuler(jetRigidBody->rotation());
    const float minAngle = dronData ? dronData->minAngle : -70.0f;
    const float maxAngle = dronData ? dronData->maxAngle : 70.0f;
    CamRotation = std::clamp(CamRotation - 0.2f * rotation.y, minAngle, maxAngle);
    // A higher speed level gives a smaller divisor and so a quicker turn: level 1 divides by 9,
    // level 5 and up by 5.
    const int d = std::clamp(10 - SpeedLevel(), 5, 10);
    float yaw = e.y + rotation.x / static_cast<float>(d);
    // Keeps the yaw within one turn: 355 plus a turn of 10 gives 365, which becomes 5.
    if (yaw <= -360.0f)
        yaw += 360.0f;
    else if (yaw >= 360.0f)
        yaw -= 360.0f;
    jetRigidBody->rotation(platform::EulerToQuaternion({e.x, yaw, e.z}));
    if (dronData && dronData->cameraCenter)
        dronData->cameraCenter->localEulerAngles({CamRotation, 0, 0});
}

void JetView::StartHelixAnimation() {
    // Repeated input calls stop here, so speed and pitch are set only on the change from idle to
    // work.
    if (IsRotating) return;
    IsRotating = true;
    if (dronData && dronData->settings.helixRotation)
        dronData->settings.helixRotation->RotateWork();
    SetPitch(hiPitch);
}

void JetView::StopHelixAnimation() {
    if (IsMoving || IsAlting || !IsRotating) return;
    IsRotating = false;
    if (dronData && dronData->settings.helixRotation)
        dronData->settings.helixRotation->RotateIdle();
    SetPitch(lowPitch);
}

void JetView::SetPitch(float pitch) {
    if (HelixSound) HelixSound->AudioSource()->pitch(pitch);
}

void JetView::OnDestroy() {
    // From here on StopMovement returns at once, so a late call does not reach the tilt or the
    // rotors during teardown.
    IsDestroying = true;
}

}  // namespace Dron
