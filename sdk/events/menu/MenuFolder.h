#pragma once
// A folder of the ads SDK's debug menu: a name, what its own button does, and its children laid
// out as a grid of buttons (gridX per row) right of the screen's middle, under a title box. The
// layout follows the screen size at the moment the folder is made.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/GUIStyle.h"
#include "platform/gui/GuiTypes.h"
#include "sdk/events/menu/GUIButton.h"

namespace RovaEvents {

class MenuFolder {
  public:
    // A folder (or, without children, a leaf button) whose own button runs click.
    MenuFolder(std::string name, std::function<void()> click = {},
               std::vector<std::shared_ptr<MenuFolder>> children = {});

    // Draws the title box and one button per child; the button whose caption matches the
    // btnIdx-th one is highlighted unless the host's btnIdxOut says otherwise.
    void Show();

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
    // Index of the highlighted button; -1 for none.
    int btnIdx = -1;

  private:
    // Whether the button at index is drawn highlighted.
    bool Highlighted(std::size_t index) const;

    // Made from the skin on the first draw.
    std::optional<platform::GUIStyle> boxStyle;
    std::optional<platform::GUIStyle> buttonStyle;
    std::optional<platform::GUIStyle> highlightedStyle;
};

}  // namespace RovaEvents
