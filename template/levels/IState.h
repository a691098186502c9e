#pragma once
// The state of a level, as its button shows it.
#include <string>

namespace Template {

class LevelButton;

class IState {
  public:
    virtual ~IState() = default;
    // Adjusts the button for this state and returns the picture to show on it.
    virtual std::string SetOptions(LevelButton& levelButton) = 0;
    // Replaces the state's picture.
    virtual void ChangeSprite(const std::string& sprite) = 0;
};

}  // namespace Template
