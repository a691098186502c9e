#pragma once
// The template's finish popup: back to the menu, play the level again, or go on to the next
// one. The back key cannot close it.
#include "template/levels/LevelPopup.h"

namespace Template {

class FinishPanel : public LevelPopup {
  public:
    // When the object wakes: wires the buttons, then refuses the back key (UnClosedByBack).
    void Awake() override;
    // Makes the level after the current one current (the last level stays).
    void GoNextLevel();

  protected:
    // Next → the next scene, with the following level made current first.
    void BindNext(GameController& controller) override;
};

}  // namespace Template
