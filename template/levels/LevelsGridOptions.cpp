/*
 * Makes sure the level states exist as soon as the component does, then gives picture i to state
 * i.
 */
#include "template/levels/LevelsGridOptions.h"

#include "template/levels/LevelStates.h"

namespace Template {

LevelsGridOptions::LevelsGridOptions() {
    LevelStates::Get();
}

void LevelsGridOptions::Awake() {
    const auto states = LevelStates::Get().InOrder();
    // With three pictures, the first three states are already changed when at(3) throws.
    for (std::size_t i = 0; i < states.size(); ++i) states[i]->ChangeSprite(Sprites.at(i));
}

}  // namespace Template
