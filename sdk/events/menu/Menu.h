#pragma once
// The ads SDK's debug menu: a stack of folders of which the top one is shown. A folder's own
// button opens it, "Back" returns to the folder below, and Reset goes back to the main folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/menu/MenuStack.h"
#include "sdk/events/menu/MenuFolder.h"

namespace RovaEvents {

class Menu : public RovaUtils::MenuStack<MenuFolder> {
  public:
    // The SDK's menu tree (Main, Social API, AD API and its unit folders, Policy), showing Main.
    Menu();

  private:
    // The listener buttons of one unit type.
    std::shared_ptr<MenuFolder> AddListener(const std::string& bannerType);
    std::shared_ptr<MenuFolder> RemoveListener(const std::string& bannerType);
};

}  // namespace RovaEvents
