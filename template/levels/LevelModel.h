#pragma once
// The template's level list: built by the locator's level factory (constructor injection),
// saved under "levels" as the state names joined by "|".
#include <memory>
#include <string>
#include <vector>

#include "template/levels/AbstractLevelFactory.h"
#include "template/levels/ILevelModel.h"
#include "template/locator/SimpleIoC.h"

namespace Template {

class LevelModel : public ILevelModel {
  public:
    using Inject = SimpleIoC::Dependencies<AbstractLevelFactory>;
    // The settings key of the saved states.
    static inline const std::string Key = "levels";

    explicit LevelModel(std::shared_ptr<AbstractLevelFactory> factory);

    int CurrentLevel() const override { return currentLevel; }
    void CurrentLevel(int value) override { currentLevel = value; }
    int TotalLevels() const override { return static_cast<int>(Levels.size()); }
    void TotalLevels(int value) override { SetTotalLevels(value, *Factory); }
    ILevel* NextLevel(int current, int numberTransition) override;
    ILevel* GetLevelByIndex(int index) override;
    void SetNewCurrentLevel(int index) override;
    int GetIndex(const ILevel* level) const override;
    int LastAvalible() const override;
    void Save() override;
    // An empty or missing value keeps the states (logged). A value with an empty or unknown
    // state name where a level takes one keeps them too, with a logged error: a damaged save
    // starts the levels afresh rather than stopping the game. Names past the last level are
    // ignored; levels past the last name keep their state.
    void Load() override;

    // Rebuilds the list: current level 0, total (> 0, else std::invalid_argument) new levels
    // from factory, the stored states, each level linked to the next.
    void SetTotalLevels(int total, AbstractLevelFactory& factory);
    // The levels' stored names joined by "|".
    std::string Serialize() const;
    // Applies such a value (see Load).
    void Deserialize(const std::string& value);

    int currentLevel = 0;
    std::shared_ptr<AbstractLevelFactory> Factory;
    std::vector<std::unique_ptr<ILevel>> Levels;
};

}  // namespace Template
