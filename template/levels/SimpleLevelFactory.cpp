/*
 * Picks a new level's starting state from the shared count of levels made. Reset has to come
 * before each new list: after three levels the count is 3, and the next list would start with a
 * blocked level.
 */
#include "template/levels/SimpleLevelFactory.h"

#include "template/levels/Level.h"
#include "template/levels/LevelStates.h"

namespace Template {

std::unique_ptr<ILevel> SimpleLevelFactory::Create() {
    const LevelStates& states = LevelStates::Get();
    IState* state = CountCreatedLevels == 0 ? static_cast<IState*>(states.avaliable)
                                            : static_cast<IState*>(states.blocked);
    ++CountCreatedLevels;
    return std::make_unique<Level>(state);
}

void SimpleLevelFactory::Reset() {
    CountCreatedLevels = 0;
}

}  // namespace Template
