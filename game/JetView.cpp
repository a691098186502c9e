/*
 * Connects input to the drone and keeps its body colour in step with the stats. Init picks the
 * controller and subscribes to mode changes, which then switch that controller on or off. A
 * preview reaches only the material, while ChangeColor also writes the stats, and that is what
 * lets ResetColor undo a preview.
 */
#include "game/JetView.h"

#include "game/BaseController.h"
#include "game/ContentManager.h"

namespace Dron {

void JetView::Init(ContentManager* cm) {
    CM = cm;
    Controller = cm->Controller();
    cm->OnChangeGameMode.Subscribe(this, &JetView::HandleGameModeChange);
    // Needs dronData assigned before Init, otherwise the body keeps the material's own colour.
    if (dronData) ChangeColor(dronData->stats.color);
}

void JetView::HandleGameModeChange(const void*, const ChangeGameModeArgs& e) {
    if (!Controller) return;
    if (IsMode<ModeGame>(e.GameMode())) {
        Controller->SetActive(true);
    } else {
        Controller->SetActive(false);
        // Clears IsMoving, since the disabled controller may no longer report the end of a
        // movement.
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

// Flight arrives with the physics world; until then input only records what it asks for.
void JetView::MoveToDirection(float, float) {
    IsMoving = true;
}
void JetView::StopMovement() {
    IsMoving = false;
}
void JetView::SetAltitude(float) {
    IsAlting = true;
}
void JetView::HoldAltitude() {
    IsAlting = false;
}
void JetView::Rotate(const platform::Vector2&) {}

}  // namespace Dron
