/*
 * Keeps one level's state as a pointer to a shared registered object, and stores it by name.
 */
#include "template/levels/Level.h"

#include "template/levels/LevelStates.h"

namespace Template {

ILevel* Level::NextLevel() const {
    if (!Transitions || Transitions->empty()) return nullptr;
    return Transitions->front();
}

void Level::SetNextLevel(std::vector<ILevel*> transitions) {
    Transitions = std::move(transitions);
}

std::string Level::Serialize() const {
    // The registry is searched backwards, by pointer, so an unregistered state yields an empty
    // name.
    for (const auto& [name, state] : GeneralManager<IState>::Manager())
        if (state == state_) return name;
    return "";
}

void Level::Deserialize(const std::string& value) {
    state_ = GeneralManager<IState>::GetItem(value);
}

}  // namespace Template
