#pragma once
// The ordered list of levels and the one being played; one per process (a locator singleton).
#include "template/levels/ILevel.h"

namespace Template {

class ILevelModel {
  public:
    virtual ~ILevelModel() = default;
    // Zero-based index of the level being played; set without a check.
    virtual int CurrentLevel() const = 0;
    virtual void CurrentLevel(int value) = 0;
    // The number of levels; setting it rebuilds the list from the store.
    virtual int TotalLevels() const = 0;
    virtual void TotalLevels(int value) = 0;
    // The level after the one at current (numberTransition >= 0 chooses nothing yet).
    virtual ILevel* NextLevel(int current, int numberTransition) = 0;
    virtual ILevel* GetLevelByIndex(int index) = 0;
    // Makes index current when it is below the total; a negative index throws.
    virtual void SetNewCurrentLevel(int index) = 0;
    // Position of that exact level object, or -1.
    virtual int GetIndex(const ILevel* level) const = 0;
    // Position of the last available level, or -1.
    virtual int LastAvalible() const = 0;
    // Writes the states under "levels" and flushes the store.
    virtual void Save() = 0;
    // Applies the states stored under "levels".
    virtual void Load() = 0;
};

}  // namespace Template
