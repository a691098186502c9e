/*
 * Switches model objects on and off so that one is visible, first in the garage and later in the
 * game scene. A garage request arrives through ChangeAction, moves selectedIndex, hides the list
 * and ends in SetSelected, which shows one entry and stores its mark in the static
 * CurrentDronParam::Mark. The gameplay selector reads that static when the game mode handler
 * fires, so the choice passes from one selector to the other without a direct link.
 */
#include "game/garage/DroneModelSelector.h"

#include <string>

#include "game/core/ChangeAction.h"
#include "game/garage/DroneId.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Dron {

void DroneModelSelector::OnEnable() {
    nextToken_ = ChangeAction::ChangeDroneHandler.Subscribe(this, &DroneModelSelector::SelectDrone);
    byIdToken_ =
        ChangeAction::ChangeDroneByIdHandler.Subscribe(this, &DroneModelSelector::SelectById);
    // Rebuilds the list on each enable but keeps selectedIndex, so enabling again returns to the
    // entry last chosen.
    StartSelection();
}

void DroneModelSelector::OnDisable() {
    ChangeAction::ChangeDroneHandler.Unsubscribe(nextToken_);
    ChangeAction::ChangeDroneByIdHandler.Unsubscribe(byIdToken_);
    nextToken_ = byIdToken_ = 0;
}

void DroneModelSelector::SelectDrone(bool isNext) {
    if (isNext)
        NextDrone();
    else
        PreviousDrone();
}

void DroneModelSelector::SelectById(int id) {
    // Checked before selectedIndex is written, so a bad request leaves the current model and index
    // as they were. With 3 entries, 0 to 2 pass.
    if (id < 0 || id >= static_cast<int>(SpawnedDrones.size())) {
        platform::Debug::LogWarning("DroneModelSelector: no model with index " +
                                    std::to_string(id));
        return;
    }
    selectedIndex = id;
    DisableAll();
    SetSelected(id);
}

void DroneModelSelector::NextDrone() {
    if (SpawnedDrones.empty()) return;
    // With 3 models, index 2 becomes 3 and wraps to 0.
    if (++selectedIndex >= static_cast<int>(SpawnedDrones.size())) selectedIndex = 0;
    DisableAll();
    SetSelected(selectedIndex);
}

void DroneModelSelector::PreviousDrone() {
    // With an empty list the wrap below would leave selectedIndex at -1.
    if (SpawnedDrones.empty()) return;
    if (--selectedIndex < 0) selectedIndex = static_cast<int>(SpawnedDrones.size()) - 1;
    DisableAll();
    SetSelected(selectedIndex);
}

void DroneModelSelector::SetSelected(int index) {
    // A scene's initial index past its list would otherwise read outside it.
    if (index < 0 || index >= static_cast<int>(SpawnedDrones.size())) {
        platform::Debug::LogWarning("DroneModelSelector: no model with index " +
                                    std::to_string(index));
        return;
    }
    platform::GameObject* model = SpawnedDrones[static_cast<std::size_t>(index)].get();
    // A null slot shows nothing and leaves the mark and the colour panel unchanged.
    if (!model) return;
    model->SetActive(true);
    if (const DroneId* id = model->GetComponent<DroneId>()) CurrentDronParam::Mark = id->Mark();
    // Must follow the mark update above, because the panel's visibility is worked out from the new
    // mark.
    ChangeAction::ColorPanelVisibleHandler.Invoke(CurrentDronParam::Mark == DroneMark::Default);
}

void DroneModelSelector::StartSelection() {
    SpawnedDrones.clear();
    for (const auto& drone : Drones) {
        if (drone) drone->SetActive(false);
        // Null entries are kept so that an index means the same position here as in Drones.
        SpawnedDrones.push_back(drone);
    }
    SetSelected(selectedIndex);
}

void DroneModelSelector::DisableAll() {
    for (const auto& drone : SpawnedDrones)
        if (drone) drone->SetActive(false);
}

void DroneGameplayModelSlector::OnEnable() {
    token_ = ChangeAction::ChangeModeGameHandler.Subscribe(
        this, &DroneGameplayModelSlector::SetSelectedModel);
}

void DroneGameplayModelSlector::OnDisable() {
    ChangeAction::ChangeModeGameHandler.Unsubscribe(token_);
    token_ = 0;
}

void DroneGameplayModelSlector::SetSelectedModel() {
    DisableAll();
    for (const auto& id : DronesID) {
        if (id && id->Mark() == CurrentDronParam::Mark) {
            id->gameObject().SetActive(true);
            return;
        }
    }
}

void DroneGameplayModelSlector::DisableAll() {
    for (const auto& id : DronesID)
        if (id) id->gameObject().SetActive(false);
}

}  // namespace Dron
