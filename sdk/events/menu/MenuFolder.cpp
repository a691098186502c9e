#include "sdk/events/menu/MenuFolder.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/gui/GUI.h"
#include "sdk/events/RovaEvents.h"

namespace RovaEvents {

MenuFolder::MenuFolder(std::string folderName, std::function<void()> onClick,
                       std::vector<std::shared_ptr<MenuFolder>> children)
    : name(std::move(folderName)), click(std::move(onClick)), menuFolders(std::move(children)) {
    const int width = platform::Screen::width();
    const int height = platform::Screen::height();
    dx = width / (2 * gridX);
    dy = height / (gridY + 2);
    const float left = static_cast<float>(width / 2);
    MenuRect = {left, 0, static_cast<float>(gridX * dx), static_cast<float>(5 * dy)};
    for (std::size_t k = 0; k < menuFolders.size(); ++k) {
        const int i = static_cast<int>(k);
        const platform::Rect cell{left + static_cast<float>(dx * (i % gridX)),
                                  static_cast<float>(dy * (i / gridX + 1)), static_cast<float>(dx),
                                  static_cast<float>(dy)};
        // The child's action is read when pressed, so a folder may set it after being made.
        std::weak_ptr<MenuFolder> target = menuFolders[k];
        buttons.emplace_back(cell, menuFolders[k]->name, [target] {
            if (auto folder = target.lock(); folder && folder->click) folder->click();
        });
    }
}

bool MenuFolder::Highlighted(std::size_t index) const {
    if (btnIdx < 0 || static_cast<std::size_t>(btnIdx) >= buttons.size()) return false;
    const RovaEvents* host = RovaEvents::Instance.get();
    if (host && !host->btnIdxOut.empty()) return false;
    return buttons[index].text == buttons[static_cast<std::size_t>(btnIdx)].text;
}

void MenuFolder::Show() {
    if (!boxStyle) {
        const platform::GUISkin& skin = platform::GUI::skin();
        boxStyle = skin.box;
        boxStyle->alignment = platform::TextAnchor::UpperLeft;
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
