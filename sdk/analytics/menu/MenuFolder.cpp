/*
 * Lays out a folder's children as a grid of buttons and draws them with a title box. Build
 * computes the cells and copies the captions; Show only draws what Build left, so a change to
 * menuFolders or to a child's name appears after another Build.
 */
#include "sdk/analytics/menu/MenuFolder.h"

#include <algorithm>

#include "sdk/core/menu/MenuGrid.h"
#if TALLIVO_WITH_GUI
#include "platform/gui/GUI.h"
#endif

namespace Tallivo::UI {

MenuFolder::MenuFolder(std::string folderName, std::function<void()> onClick,
                       std::vector<std::shared_ptr<MenuFolder>> children)
    : name(std::move(folderName)), click(std::move(onClick)), menuFolders(std::move(children)) {
    // gridX and gridY already hold their in-class defaults here, 3 and 6; setting them later takes
    // another Build.
    Build();
}

void MenuFolder::Build() {
    const RovaUtils::MenuGrid grid = RovaUtils::LayOutMenu(menuFolders.size(), gridX, gridY);
    dx = grid.dx;
    dy = grid.dy;
    MenuRect = grid.box;
    buttons.clear();
    for (std::size_t k = 0; k < menuFolders.size(); ++k) {
        // The child's action is read when pressed, so a folder may set it after being built.
        std::weak_ptr<MenuFolder> target = menuFolders[k];
        // The weak pointer keeps a button from owning its folder; once that folder is gone, a
        // press does nothing.
        buttons.emplace_back(grid.cells[k], menuFolders[k]->name, [target] {
            if (auto folder = target.lock(); folder && folder->click) folder->click();
        });
    }
}

void MenuFolder::Show() const {
#if TALLIVO_WITH_GUI
    platform::GUIStyle style = platform::GUI::skin().box;
    style.alignment = platform::TextAnchor::UpperLeft;
    // The font follows the shorter side of the box, cut to a whole number: 400 by 300 gives 300 /
    // 18, so 16.
    style.fontSize = static_cast<int>(std::min(MenuRect.width, MenuRect.height) / 18);
    platform::GUI::Box(MenuRect,
                       platform::GUIContent("Custom Code Debug Menu\nPlugin: Tallivo\nCurrent "
                                            "Position: " +
                                            name),
                       style);
    for (const GUIButton& button : buttons) button.Draw();
#endif
}

}  // namespace Tallivo::UI
