#pragma once
// The four level states. One object of each exists per process, made on first use in this
// order and registered in GeneralManager<IState> under its stored name; a level's state is one
// of these objects (identity, not equality), and the stored names are the saved form.
#include <array>
#include <string>

#include "template/levels/IState.h"
#include "template/locator/GeneralManager.h"

namespace Template {

// A state with its picture; the constructor registers it under name.
class LevelState : public GeneralManager<IState>, public IState {
  public:
    void ChangeSprite(const std::string& sprite) override { Sprite = sprite; }
    // Empty until set.
    std::string Sprite;

  protected:
    explicit LevelState(const std::string& name) { AddNewClass(name, this); }
};

// Playable: the button is clickable.
class Avaliable : public LevelState {
  public:
    static inline const std::string Name = "Template.Avaliable";
    Avaliable() : LevelState(Name) {}
    std::string SetOptions(LevelButton& levelButton) override;
};

// Locked: no number, the button's image at half alpha, not clickable.
class Blocked : public LevelState {
  public:
    static inline const std::string Name = "Template.Blocked";
    Blocked() : LevelState(Name) {}
    std::string SetOptions(LevelButton& levelButton) override;
};

// Done: the picture only.
class Completed : public LevelState {
  public:
    static inline const std::string Name = "Template.Completed";
    Completed() : LevelState(Name) {}
    std::string SetOptions(LevelButton&) override { return Sprite; }
};

// Done with honours: the picture only. Nothing in the template sets it; loading may.
class Golded : public LevelState {
  public:
    static inline const std::string Name = "Template.Golded";
    Golded() : LevelState(Name) {}
    std::string SetOptions(LevelButton&) override { return Sprite; }
};

// The four states of the process, made (and registered) on first use.
struct LevelStates {
    Avaliable* avaliable;
    Blocked* blocked;
    Completed* completed;
    Golded* golded;
    // In registration order: available, blocked, completed, golded.
    std::array<LevelState*, 4> InOrder() const { return {avaliable, blocked, completed, golded}; }

    static const LevelStates& Get();
};

}  // namespace Template
