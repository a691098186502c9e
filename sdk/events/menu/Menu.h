#pragma once
// The ads SDK's debug menu: a stack of folders of which the top one is shown. A folder's own
// button opens it, "Back" returns to the folder below, and Reset goes back to the main folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/events/menu/MenuFolder.h"

namespace RovaEvents {

class Menu {
  public:
    // The SDK's menu tree (Main, Social API, AD API and its unit folders), showing Main.
    Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Draws the folder on top of the stack.
    void Show() const;
    // Shows the main folder next time (the menu was closed).
    void Reset();
    // Opens folder over the current one.
    void Push(MenuFolder& folder);
    // Returns to the folder below the current one; the main folder stays.
    void Pop();
    // The folder shown.
    const MenuFolder& Current() const { return *stackCalls.back(); }

    std::vector<MenuFolder*> stackCalls;
    std::shared_ptr<MenuFolder> mainMenuFolder;

  private:
    // A folder whose button opens it, a leaf button, and "Back".
    std::shared_ptr<MenuFolder> Folder(const std::string& name,
                                       std::vector<std::shared_ptr<MenuFolder>> children);
    static std::shared_ptr<MenuFolder> Leaf(const std::string& name, std::function<void()> click);
    std::shared_ptr<MenuFolder> Back();
    // The listener buttons of one unit type.
    std::shared_ptr<MenuFolder> AddListener(const std::string& bannerType);
    std::shared_ptr<MenuFolder> RemoveListener(const std::string& bannerType);
};

}  // namespace RovaEvents
