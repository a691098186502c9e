/*
 * Binds the menu's two buttons to the neighbours that Navigator() reports.
 */
#include "template/navigation/MenuController.h"

#include "platform/ui/Button.h"
#include "template/utils/ArgumentNullException.h"

namespace Template {

void MenuController::Navigation() {
    // Checked first, so a throw leaves neither button bound.
    if (!PlayButton) throw ArgumentNullException("PlayButton");
    AddNavigation(PlayButton.get(), Navigator().NextScene(), IsAsyncTransition, nullptr);
    AddNavigation(Back.get(), Navigator().PreviousScene(), false, nullptr);
}

}  // namespace Template
