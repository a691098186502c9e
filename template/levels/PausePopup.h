#pragma once
// The template's pause popup: game time stands still while it is open; Next resumes, Menu
// leaves for the previous scene, Replay opens the next one. UnClosedByBack stays as set.
#include "template/levels/LevelPopup.h"

namespace Template {

class PausePopup : public LevelPopup {
  protected:
    // Next closes the popup, which resumes the game.
    void BindNext(GameController& controller) override;
};

}  // namespace Template
