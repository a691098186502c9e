#pragma once
// A folder of a debug menu: a name, what its own button does, and its children laid out as a
// grid of buttons (gridX per row) to the right of the screen's middle. The layout follows the
// screen size at the moment the folder is built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/GuiTypes.h"
#include "sdk/analytics/menu/GUIButton.h"

namespace Tallivo::UI {

class MenuFolder {
  public:
    // A folder (or, without children, a leaf button) whose own button runs click.
    MenuFolder(std::string name, std::function<void()> click = {},
               std::vector<std::shared_ptr<MenuFolder>> children = {});

    // Draws the folder: its title box and one button per child.
    void Show() const;
    // Lays the child buttons out again over the current screen size.
    void Build();

    std::string name;
    std::function<void()> click;
    std::vector<std::shared_ptr<MenuFolder>> menuFolders;
    std::vector<GUIButton> buttons;
    int gridX = 3;
    int gridY = 6;
    // Size of one button cell.
    int dx = 0;
    int dy = 0;
    // The title box.
    platform::Rect MenuRect;
};

}  // namespace Tallivo::UI
