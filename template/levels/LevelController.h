#pragma once
// The scene's access to the level model: the current level, choosing one, and completing it.
#include <memory>

#include "platform/core/Component.h"
#include "template/levels/ILevelModel.h"

namespace Template {

class LevelController : public platform::Component {
  public:
    // When the object wakes: takes the model from the locator if none was given, and logs the
    // current level (at LogEvent).
    void Awake() override;

    int CurrentLevel();
    void SetNewLevel(int index);
    ILevel* GetLevelByIndex(int index);
    int GetLastAvalible();
    int TotalLevels();
    // Takes the model from the locator if none was given, then rebuilds it with value levels.
    void TotalLevels(int value);
    // Completes the current level (a golded one too), unlocks the next one when it is blocked,
    // and saves.
    void CompleteLevel();

    std::shared_ptr<ILevelModel> model;

  private:
    ILevelModel& Model();
};

}  // namespace Template
