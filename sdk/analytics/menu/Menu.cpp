#include "sdk/analytics/menu/Menu.h"

namespace Tallivo::UI {

Menu::Menu(const std::function<std::shared_ptr<MenuFolder>(Menu&)>& build) {
    mainMenuFolder = build(*this);
    Reset();
}

void Menu::Show() const {
    if (!stackCalls.empty()) stackCalls.back()->Show();
}

void Menu::Reset() {
    // Nothing below the main folder can be reached again, so the old path is dropped.
    stackCalls.clear();
    if (mainMenuFolder) stackCalls.push_back(mainMenuFolder.get());
}

void Menu::Push(MenuFolder& folder) {
    stackCalls.push_back(&folder);
}

void Menu::Pop() {
    if (stackCalls.size() > 1) stackCalls.pop_back();
}

std::shared_ptr<MenuFolder> Menu::Folder(const std::string& name,
                                         std::vector<std::shared_ptr<MenuFolder>> children) {
    auto folder = std::make_shared<MenuFolder>(name, nullptr, std::move(children));
    MenuFolder* raw = folder.get();
    folder->click = [this, raw] { Push(*raw); };
    return folder;
}

std::shared_ptr<MenuFolder> Menu::Leaf(const std::string& name, std::function<void()> click) {
    return std::make_shared<MenuFolder>(name, std::move(click));
}

std::shared_ptr<MenuFolder> Menu::Back() {
    return Leaf("Back", [this] { Pop(); });
}

}  // namespace Tallivo::UI
