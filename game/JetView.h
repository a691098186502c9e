#pragma once
// The drone view: takes input through IJetViewInput and shows the drone's colour.
#include "game/DronData.h"
#include "game/IJetViewInput.h"
#include "game/Modes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Dron {

class ContentManager;
class BaseController;

class JetView : public platform::Component, public IJetViewInput {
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
    void MoveToDirection(float direction, float velocity) override;
    void StopMovement() override;
    void SetAltitude(float altitude) override;
    void HoldAltitude() override;
    void Rotate(const platform::Vector2& rotation) override;

    platform::Ref<DronData::DronData> dronData;
    ContentManager* CM = nullptr;
    platform::Ref<BaseController> Controller;
    bool IsRotating = false, IsMoving = false, IsAlting = false;
    float velocityMultiplier = 3;

  private:
    void ApplyBodyColor(const std::shared_ptr<DronData::DronColor>& color);
};

}  // namespace Dron
