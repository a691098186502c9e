/*
 * Writes the current level's index to the label once, at start, so a later change of level does
 * not show by itself.
 */
#include "template/levels/ShowLevel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "template/levels/LevelController.h"
#include "template/utils/FindInScene.h"
#include "template/utils/Utils.h"

namespace Template {

void ShowLevel::Start() {
    LevelController* controller = FindInScene<LevelController>();
    auto* label = gameObject().GetComponent<platform::Text>();
    // One message covers either one missing, and the label, if there is one, keeps its text.
    if (!controller || !label) {
        Utils::PrintErrorMessage("ShowLevel needs a LevelController in the scene and a text label");
        return;
    }
    label->text(std::to_string(controller->CurrentLevel()));
}

}  // namespace Template
