/*
 * Binds a next and a back button to plain transitions, treating either as optional.
 */
#include "template/navigation/StandartSceneController.h"

#include "platform/ui/Button.h"
#include "template/utils/Utils.h"

namespace Template {

void StandartSceneController::Navigation() {
    // Must come before the check below, which tests and binds Back; it also drops the button that
    // Awake may have made.
    Back = BackButton;
    if (NextButton)
        AddNavigation(NextButton.get(), Navigator().NextScene(), false, nullptr);
    else
        Utils::PrintWarningMessage("У вас нет действия для перехода Next", Utils::PanelWarning);
    if (Back)
        AddNavigation(Back.get(), Navigator().PreviousScene(), false, nullptr);
    else
        Utils::PrintWarningMessage("У вас нет действия для перехода Back", Utils::PanelWarning);
}

}  // namespace Template
