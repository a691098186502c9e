/*
 * Lays out a folder's children as buttons when the folder is made and draws them under a title box
 * each time it is shown. A press goes through the button to the child's own action.
 */
#include "sdk/events/menu/MenuFolder.h"

#include <algorithm>

#include "platform/gui/GUI.h"
#include "sdk/core/menu/MenuGrid.h"
#include "sdk/events/RovaEvents.h"

namespace RovaEvents {

MenuFolder::MenuFolder(std::string folderName, std::function<void()> onClick,
                       std::vector<std::shared_ptr<MenuFolder>> children)
    : name(std::move(folderName)), click(std::move(onClick)), menuFolders(std::move(children)) {
    // The constructor's children argument has been moved from, so the body reads the member.
    // Captions are copied into the buttons: renaming a child later does not change its button.
    const RovaUtils::MenuGrid grid = RovaUtils::LayOutMenu(menuFolders.size(), gridX, gridY);
    dx = grid.dx;
    dy = grid.dy;
    MenuRect = grid.box;
    for (std::size_t k = 0; k < menuFolders.size(); ++k) {
        // The child's action is read when pressed, so a folder may set it after being made.
        std::weak_ptr<MenuFolder> target = menuFolders[k];
        // The weak pointer keeps the button from owning the child; if the child is gone, a press
        // does nothing.
        buttons.emplace_back(grid.cells[k], menuFolders[k]->name, [target] {
            if (auto folder = target.lock(); folder && folder->click) folder->click();
        });
    }
}

bool MenuFolder::Highlighted(std::size_t index) const {
    // The sign is tested before the cast, since -1 would wrap to a huge index.
    if (btnIdx < 0 || static_cast<std::size_t>(btnIdx) >= buttons.size()) return false;
    const RovaEvents* host = RovaEvents::Instance.get();
    if (host && !host->btnIdxOut.empty()) return false;
    // Captions are compared, not positions, so buttons sharing a caption light up together.
    return buttons[index].text == buttons[static_cast<std::size_t>(btnIdx)].text;
}

void MenuFolder::Show() {
    // Styles are copied from the skin once and then kept, so the shared skin stays unchanged and
    // later skin changes are not picked up.
    if (!boxStyle) {
        const platform::GUISkin& skin = platform::GUI::skin();
        boxStyle = skin.box;
        boxStyle->alignment = platform::TextAnchor::UpperLeft;
        // The font follows the shorter side: a 360 by 540 box gives 360 / 18 = 20.
        boxStyle->fontSize = static_cast<int>(std::min(MenuRect.width, MenuRect.height) / 18);
        buttonStyle = skin.button;
        highlightedStyle = skin.button;
        highlightedStyle->normal.background = skin.button.hover.background;
    }
    platform::GUI::Box(MenuRect,
                       platform::GUIContent("Custom Code Debug Menu\nPlugin: Rova Events\nCurrent "
                                            "Position: " +
                                            name),
                       *boxStyle);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i].Draw(Highlighted(i) ? *highlightedStyle : *buttonStyle);
}

}  // namespace RovaEvents
