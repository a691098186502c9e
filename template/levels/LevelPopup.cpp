/*
 * Hooks up the popup's buttons after the base panel's own wiring: Menu and Replay go through the
 * scene's controller, and the handler of Next is left to the derived popup.
 */
#include "template/levels/LevelPopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "template/navigation/GameController.h"
#include "template/utils/Utils.h"

namespace Template {

void LevelPopup::Navigation() {
    PopupPanel::Navigation();
    if (!Menu)
        Utils::PrintWarningMessage("У вас нет кнопки Menu на PausePanel", Utils::PanelWarning);
    if (!Replay)
        Utils::PrintWarningMessage("У вас нет кнопки Replay на PausePanel", Utils::PanelWarning);
    if (!Next)
        Utils::PrintWarningMessage("У вас нет кнопки Next на PausePanel", Utils::PanelWarning);
    if (!Controller) {
        Utils::PrintErrorMessage("The popup " + gameObject().name() +
                                 " has no GameController: its buttons lead nowhere");
        return;
    }
    // The handler holds a Ref and tests it at click time, so a popup that is gone by then is
    // skipped.
    platform::Ref<LevelPopup> self(this);
    Controller->AddNavigation(Menu.get(), Controller->BackScene(), false, [self] {
        if (self) self->ClosePanel();
    });
    Controller->AddNavigation(Replay.get(), Controller->NextScene(), false, nullptr);
    // PausePopup::BindNext uses Next without a test, so this check has to stay in front of the
    // call.
    if (Next) BindNext(*Controller);
}

}  // namespace Template
