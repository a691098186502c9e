#pragma once
// The level grid: one button per level, LevelOnScreen to a page container, each opening the
// next scene with its level made current; the back button opens the previous scene.
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "template/navigation/SceneController.h"

namespace platform {
class GameObject;
class Scrollbar;
}  // namespace platform

namespace Template {

class LevelButton;
class LevelController;

class LevelsGridPanel : public SceneController {
  public:
    // When the panel starts: raises the scrollbar's notification with CalculatePosition() (its
    // value stays), then builds the buttons.
    void Start() override;

    // Rebuilds the model with TotalLevels (current level 0, states from the store) and the
    // grid: the containers' children go, one button per level comes. A level past the last
    // container throws std::out_of_range: TotalLevels must fit Grid.size() * LevelOnScreen.
    void RespawnButtons();
    // A copy of ButtonTemplate named "LevelButton<index + 1>" in its page's container, with
    // the level's number and state. Without a template: a logged error, and nothing.
    void AddLevelButton(int levelIndex);
    // Each button opens the next scene (plain) after making its level current.
    void AddButtonsNavigation();
    // Where the page scrollbar starts; 1 here.
    virtual float CalculatePosition() { return 1; }

    // One container per page of buttons.
    std::vector<platform::Ref<platform::GameObject>> Grid;
    int TotalLevels = 0;
    // Buttons per container; 1 or more.
    int LevelOnScreen = 1;
    platform::Prefab ButtonTemplate;
    platform::Ref<platform::Scrollbar> Scroll;
    platform::Ref<Template::LevelController> LevelController;
    std::vector<platform::Ref<LevelButton>> LevelButtons;
    platform::Ref<platform::Button> BackButton;

  protected:
    // Back becomes BackButton, bound to the previous scene (plain).
    void Navigation() override;
};

}  // namespace Template
