#pragma once
// The analytics SDK's debug menu tree: folders of buttons that fire every public event
// operation of EventManager with fixed test arguments.
#include <memory>

#include "sdk/analytics/menu/Menu.h"

namespace Tallivo {

// Builds the tree for menu and returns its main folder ("Main").
std::shared_ptr<UI::MenuFolder> BuildTallivoMenu(UI::Menu& menu);

}  // namespace Tallivo
