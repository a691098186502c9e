#pragma once
// The analytics SDK's debug menu: the shared folder stack over this SDK's folders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/menu/MenuFolder.h"
#include "sdk/core/menu/MenuStack.h"

namespace Tallivo::UI {

class Menu : public RovaUtils::MenuStack<MenuFolder> {
  public:
    // Builds the tree with build(menu), which returns the main folder, and shows that folder.
    explicit Menu(const std::function<std::shared_ptr<MenuFolder>(Menu&)>& build);
};

}  // namespace Tallivo::UI
