#pragma once
// The garage's model selector: shows one of the garage's model objects at a time, browsed with
// the next and previous buttons or chosen by number through ChangeAction; the chosen model's
// mark becomes CurrentDronParam::Mark, and the colour panel shows only for the default model.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace Dron {

class DroneModelSelector : public platform::Component {
  public:
    // While enabled it follows ChangeAction's model requests; enabling starts the selection.
    void OnEnable() override;
    void OnDisable() override;

    // Next (true) or previous (false), wrapping at both ends.
    void SelectDrone(bool isNext);
    // The model with this index; an index outside the list is ignored (logged).
    void SelectById(int id);
    void NextDrone();
    void PreviousDrone();
    // Shows the model at index and makes its mark the chosen one.
    void SetSelected(int index);
    // Takes Drones as the selectable list, all hidden, and shows selectedIndex.
    void StartSelection();
    // Hides every selectable model.
    void DisableAll();

    std::vector<platform::Ref<platform::GameObject>> Drones;
    std::vector<platform::Ref<platform::GameObject>> SpawnedDrones;
    int selectedIndex = 0;

  private:
    platform::EventToken nextToken_ = 0, byIdToken_ = 0;
};

// The game scene's model selector: when play is pressed it shows the flying model whose mark is
// the one chosen in the garage, and hides the others.
class DroneId;
class DroneGameplayModelSlector : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    // Hides every model and shows the first whose mark is CurrentDronParam::Mark (none: all
    // stay hidden).
    void SetSelectedModel();
    void DisableAll();

    std::vector<platform::Ref<DroneId>> DronesID;

  private:
    platform::EventToken token_ = 0;
};

}  // namespace Dron
