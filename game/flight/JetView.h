#pragma once
// The drone view: turns controller input into forces on the drone's rigid body, tilts the
// model, spins the rotors with their sound, and shows the drone's colour.
#include "game/core/Modes.h"
#include "game/drone/DronData.h"
#include "game/flight/IJetViewInput.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}
namespace Template {
class Sound;
}

namespace Dron {

class ContentManager;
class BaseController;
class DronTilt;

class JetView : public platform::Component, public IJetViewInput, public IJetViewExt {
  public:
    // Called by the content manager at the start of the game scene.
    void Init(ContentManager* cm);
    // Tints the body with a colour without keeping it (garage preview).
    void PreviewColor(const std::shared_ptr<DronData::DronColor>& color);
    // Keeps the colour in the stats and tints the body with it.
    void ChangeColor(const std::shared_ptr<DronData::DronColor>& color);
    // Drops a preview: the body shows the applied colour again.
    void ResetColor();
    // Switches the controller on in play and off in every other mode.
    void HandleGameModeChange(const void* sender, const ChangeGameModeArgs& e);

    DronData::DronData* DronData() override { return dronData.get(); }
    void DronData(DronData::DronData* data) { dronData = data; }
    // Pushes the drone along its forward and right axes.
    void MoveToDirection(float direction, float velocity) override;
    void StopMovement() override;
    // Pushes the drone up (or down) unless it is above its ceiling and still rising.
    void SetAltitude(float altitude) override;
    void HoldAltitude() override;
    // Turns the heading and pitches the camera.
    void Rotate(const platform::Vector2& rotation) override;

    platform::Transform* JetTransform() override { return jetTransform; }
    platform::Rigidbody* JetRigidBody() override { return jetRigidBody.get(); }
    // World position of the drone.
    platform::Vector3 Position() const;
    // The force of a full input at the current speed level.
    float Force() const;

    void OnDestroy() override;

    platform::Transform* jetTransform = nullptr;
    platform::Ref<platform::Rigidbody> jetRigidBody;
    platform::Ref<Dron::DronTilt> DronTilt;
    platform::Ref<Template::Sound> HelixSound;
    platform::Ref<DronData::DronData> dronData;
    platform::Ref<ContentManager> CM;
    platform::Ref<BaseController> Controller;
    bool IsRotating = false, IsMoving = false, IsAlting = false;
    float velocityMultiplier = 3;
    float CamRotation = 0;
    float lowPitch = 0.85f;
    float hiPitch = 1.0f;
    bool IsDestroying = false;

  private:
    void ApplyBodyColor(const std::shared_ptr<DronData::DronColor>& color);
    void StartHelixAnimation();
    void StopHelixAnimation();
    void SetPitch(float pitch);
    int SpeedLevel() const;
};

}  // namespace Dron
