/*
 * Switches canvases and cameras when play or garage is announced, matching the mode's own name
 * against ModeUI. Init makes the subscription, so no announcement arrives before it.
 */
#include "game/UIController.h"

#include "game/core/ContentManager.h"
#include "platform/core/Debug.h"

namespace Dron {

void UIController::Init(ContentManager* cm) {
    CM = cm;
    cm->OnChangeGameMode.Subscribe(this, &UIController::HandleGameModeChange);
}

void UIController::HandleGameModeChange(const void*, const ChangeGameModeArgs& e) {
    const ModePtr& mode = e.GameMode();
    // Offer-window and modal modes stop here, which leaves the current screen as it stands.
    if (!IsMode<ModeGame>(mode) && !IsMode<ModeGarage>(mode)) return;
    int found = -1;
    for (std::size_t i = 0; i < ModeUI.size(); ++i) {
        if (ModeUI[i].UIModeName == mode->ToString()) {
            found = static_cast<int>(i);
            break;
        }
    }
    // Returning before the switching loop keeps the last screen up when no entry matches.
    if (found < 0) {
        platform::Debug::Log("No such Mode: " + mode->ToString());
        return;
    }
    // Only the first entry with a matching name is shown; a duplicate is switched off.
    for (std::size_t i = 0; i < ModeUI.size(); ++i)
        SetActiveUI(static_cast<int>(i), static_cast<int>(i) == found);
}

void UIController::SetActiveUI(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(ModeUI.size())) return;
    UIData& ui = ModeUI[index];
    if (ui.UICanvas) ui.UICanvas->enabled(isActive);
    if (ui.ObjectCamera && ui.ObjectCamera->activeSelf() != isActive)
        ui.ObjectCamera->SetActive(isActive);
}

}  // namespace Dron
