/*
 * Builds the level grid in a fixed order: the scrollbar is set up, the model is resized, the old
 * buttons go, new ones are made, and the clicks are bound last. The model has to come first
 * because each new button reads its level's state from it. A button's position in LevelButtons
 * becomes the level index its click selects, so that list must stay in level order.
 */
#include "template/levels/LevelsGridPanel.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "template/levels/LevelButton.h"
#include "template/levels/LevelController.h"
#include "template/utils/Utils.h"

namespace Template {

void LevelsGridPanel::Navigation() {
    Back = BackButton;
    AddNavigation(Back.get(), Navigator().PreviousScene(), false, nullptr);
}

void LevelsGridPanel::Start() {
    Utils::TouchScroll(Scroll.get(), CalculatePosition());
    RespawnButtons();
}

void LevelsGridPanel::RespawnButtons() {
    // LevelOnScreen is the divisor in AddLevelButton, so zero is refused before the model or the
    // grid is touched.
    if (LevelOnScreen < 1) throw std::invalid_argument("LevelOnScreen must be 1 or more");
    LevelController->TotalLevels(TotalLevels);
    LevelButtons.clear();
    // The children are gathered first and destroyed afterwards, so no child index can shift while
    // the loops count.
    std::vector<platform::GameObject*> old;
    for (const auto& container : Grid)
        if (container)
            for (int i = 0; i < container->transform().childCount(); ++i)
                old.push_back(&container->transform().GetChild(i)->gameObject());
    for (platform::GameObject* go : old) platform::GameObject::Destroy(go);
    LevelButtons.reserve(TotalLevels);
    for (int index = 0; index < TotalLevels; ++index) AddLevelButton(index);
    AddButtonsNavigation();
}

void LevelsGridPanel::AddLevelButton(int levelIndex) {
    if (!ButtonTemplate.valid()) {
        Utils::PrintErrorMessage("Добавьте префаб кнопки");
        return;
    }
    // Integer division picks the page: with LevelOnScreen 12, levels 0 to 11 go to Grid[0] and
    // level 12 to Grid[1].
    const std::size_t page = static_cast<std::size_t>(levelIndex / LevelOnScreen);
    if (page >= Grid.size() || !Grid[page])
        throw std::out_of_range("Level " + std::to_string(levelIndex) +
                                " has no grid container: TotalLevels exceeds the containers "
                                "times LevelOnScreen");
    platform::GameObject* copy = ButtonTemplate.Instantiate(&Grid[page]->transform());
    if (!copy) return;
    copy->transform().SetSiblingIndex(levelIndex);
    copy->name("LevelButton" + std::to_string(levelIndex + 1));
    // A copy without a LevelButton stays in its container but is not listed, so it gets no click
    // handlers.
    if (auto* button = copy->GetComponent<LevelButton>()) {
        button->LevelIndex(levelIndex);
        button->State(LevelController->GetLevelByIndex(levelIndex)->State());
        LevelButtons.emplace_back(button);
    }
}

void LevelsGridPanel::AddButtonsNavigation() {
    const std::string next = Navigator().NextScene();
    // The click handlers capture this copy instead of the panel, so they do not depend on the
    // panel still existing.
    platform::Ref<Template::LevelController> controller = LevelController;
    for (std::size_t p = 0; p < LevelButtons.size(); ++p) {
        LevelButton* levelButton = LevelButtons[p].get();
        if (!levelButton) continue;
        platform::Button* button = levelButton->CasheButton();
        // The choice is bound first: a click that arrives between frames (a window's mouse)
        // loads the next scene at once, which would take the grid and its controller away
        // before a later handler ran, and the level played would stay the previous one.
        AddNavigation(button, [controller, index = static_cast<int>(p)] {
            if (controller) controller->SetNewLevel(index);
        });
        AddNavigation(button, next, false, nullptr);
        levelButton->RePaint();
    }
}

}  // namespace Template
