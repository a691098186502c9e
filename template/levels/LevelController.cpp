/*
 * Gives scene objects one way into the shared level model, which is resolved on first use, so
 * calls work even before Awake. Completing a level changes states through the list and then saves
 * them.
 */
#include "template/levels/LevelController.h"

#include <string>

#include "template/levels/LevelStates.h"
#include "template/locator/SimpleIoC.h"
#include "template/utils/Utils.h"

namespace Template {

ILevelModel& LevelController::Model() {
    if (!model) model = SimpleIoC::Instance().Resolve<ILevelModel>();
    return *model;
}

void LevelController::Awake() {
    Utils::PrintSimpleMessage("Current level: " + std::to_string(Model().CurrentLevel()),
                              Utils::LogEvent);
}

int LevelController::CurrentLevel() {
    return Model().CurrentLevel();
}

void LevelController::SetNewLevel(int index) {
    Model().SetNewCurrentLevel(index);
}

ILevel* LevelController::GetLevelByIndex(int index) {
    return Model().GetLevelByIndex(index);
}

int LevelController::GetLastAvalible() {
    return Model().LastAvalible();
}

int LevelController::TotalLevels() {
    return Model().TotalLevels();
}

void LevelController::TotalLevels(int value) {
    Model().TotalLevels(value);
}

void LevelController::CompleteLevel() {
    ILevelModel& levels = Model();
    const LevelStates& states = LevelStates::Get();
    const int index = levels.CurrentLevel();
    ILevel* level = levels.GetLevelByIndex(index);
    level->State(states.completed);
    Utils::PrintSimpleMessage("Level " + std::to_string(index) + " completed", Utils::LogEvent);
    if (ILevel* next = level->NextLevel()) {
        // Only a blocked level is raised. Replaying level 2 when level 3 is already completed
        // leaves level 3 completed.
        if (next->State() == states.blocked) next->State(states.avaliable);
        Utils::PrintSimpleMessage(
            "Next Level " + std::to_string(levels.GetIndex(next)) + " avaliable", Utils::LogEvent);
    }
    // Saving comes last so that the completed level and the unlocked one reach the store together.
    levels.Save();
}

}  // namespace Template
