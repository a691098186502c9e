#pragma once
// The rotator of the sun's light: the same turning with its own defaults.
#include "game/scenery/RotatorScript.h"

namespace Dron {

class RotatorScriptSunrise : public RotatorScript {
  public:
    RotatorScriptSunrise() : RotatorScript(100, {0, 0, -1}) {}
};

}  // namespace Dron
