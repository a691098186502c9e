/*
 * Draws one level's button from its index and state. Setting the state triggers a repaint, in
 * which the state adjusts the button and names the picture; the components are looked up on first
 * need.
 */
#include "template/levels/LevelButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "template/levels/IState.h"

namespace Template {

void LevelButton::LevelIndex(int value) {
    levelIndex = value;
    ChangeTextOnButton(std::to_string(value + 1));
}

void LevelButton::State(IState* value) {
    state = value;
    RePaint();
}

void LevelButton::RePaint() {
    if (!state) return;
    const std::string sprite = state->SetOptions(*this);
    if (platform::Image* image = CasheImage()) image->sprite = sprite;
}

void LevelButton::ChangeTextOnButton(const std::string& text) {
    if (LevelIndexLabel) LevelIndexLabel->text(text);
}

platform::Button* LevelButton::CasheButton() {
    // The flag, not a null test, marks the lookup as done, so an absent component is not searched
    // for again.
    if (!fetched_) {
        button_ = gameObject().GetComponent<platform::Button>();
        image_ = gameObject().GetComponent<platform::Image>();
        fetched_ = true;
    }
    return button_.get();
}

platform::Image* LevelButton::CasheImage() {
    CasheButton();
    return image_.get();
}

}  // namespace Template
