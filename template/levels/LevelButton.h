#pragma once
// One level's button in the grid: shows the level's number (index + 1) and its state.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Template {

class IState;

class LevelButton : public platform::Component {
  public:
    int LevelIndex() const { return levelIndex; }
    // Stores the index and writes index + 1 into the label, when there is one.
    void LevelIndex(int value);
    IState* State() const { return state; }
    // Stores the state and repaints.
    void State(IState* value);
    // The button image's picture becomes what the state's SetOptions returns.
    void RePaint();
    // Writes the label, when there is one.
    void ChangeTextOnButton(const std::string& text);

    // The object's button and image, fetched once on first use (null when absent).
    platform::Button* CasheButton();
    platform::Image* CasheImage();

    platform::Ref<platform::Text> LevelIndexLabel;
    int levelIndex = -1;
    IState* state = nullptr;

  private:
    platform::Ref<platform::Button> button_;
    platform::Ref<platform::Image> image_;
    bool fetched_ = false;
};

}  // namespace Template
