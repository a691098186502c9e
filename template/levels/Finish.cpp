/*
 * Ends a level on screen and in the records: the panel opens first, win or lose, and only a win
 * goes on to the controller and then analytics.
 */
#include "template/levels/Finish.h"

#include <string>

#include "platform/core/GameObject.h"
#include "sdk/analytics/EventManager.h"
#include "template/levels/LevelController.h"
#include "template/panels/DefaultPanel.h"
#include "template/utils/FindInScene.h"
#include "template/utils/NullReferenceException.h"
#include "template/utils/Utils.h"

namespace Template {

void Finish::ShowFinish(bool sucsess) {
    if (auto* panel = gameObject().GetComponent<DefaultPanel>()) panel->OpenPanel();
    if (!sucsess) return;
    LevelController* controller = FindInScene<LevelController>();
    if (!controller) {
        Utils::PrintErrorMessage("Нет объекта LevelController на сцене");
        throw NullReferenceException("LevelController");
    }
    controller->CompleteLevel();
    // CompleteLevel leaves the current index alone, so the event names the level just won, counted
    // from zero.
    Tallivo::EventManager::LevelWin("Game/lvl" + std::to_string(controller->CurrentLevel()),
                                    "classic");
}

}  // namespace Template
