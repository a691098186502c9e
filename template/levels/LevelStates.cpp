/*
 * Applies a level's state to its button and holds the four state objects that all levels share.
 * SetOptions changes the button itself but only returns the picture's name, so showing the picture
 * is left to the caller.
 */
#include "template/levels/LevelStates.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "template/levels/LevelButton.h"

namespace Template {

std::string Avaliable::SetOptions(LevelButton& levelButton) {
    if (platform::Button* button = levelButton.CasheButton()) button->interactable = true;
    return Sprite;
}

std::string Blocked::SetOptions(LevelButton& levelButton) {
    levelButton.ChangeTextOnButton("");
    if (platform::Image* image = levelButton.CasheImage()) image->color.a = 0.5f;
    if (platform::Button* button = levelButton.CasheButton()) button->interactable = false;
    return Sprite;
}

// Constructing a state registers its name, and a repeated name throws, so no second object of
// these classes may be made elsewhere.
const LevelStates& LevelStates::Get() {
    // Made once, in the order of registration, and kept for the process.
    static Avaliable avaliable;
    static Blocked blocked;
    static Completed completed;
    static Golded golded;
    static const LevelStates states{&avaliable, &blocked, &completed, &golded};
    return states;
}

}  // namespace Template
