#pragma once
// On a finish panel's object: shows the panel when a level ends and, on a win, completes the
// level and reports it to analytics.
#include "platform/core/Component.h"

namespace Template {

class Finish : public platform::Component {
  public:
    // Opens the panel on this object; on success also completes the current level and sends
    // EventManager::LevelWin("Game/lvl<index>", "classic"). A win with no LevelController in
    // the scene logs an error and throws NullReferenceException.
    void ShowFinish(bool sucsess);
};

}  // namespace Template
