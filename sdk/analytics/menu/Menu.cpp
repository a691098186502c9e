/*
 * Hands this menu to the callback before mainMenuFolder is assigned; Reset has to come after that
 * assignment.
 */
#include "sdk/analytics/menu/Menu.h"

namespace Tallivo::UI {

Menu::Menu(const std::function<std::shared_ptr<MenuFolder>(Menu&)>& build) {
    mainMenuFolder = build(*this);
    Reset();
}

}  // namespace Tallivo::UI
