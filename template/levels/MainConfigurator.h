#pragma once
// Registers the template's level services once per process, when the first such component is
// made: LevelModel as the singleton ILevelModel, one SimpleLevelFactory as the
// AbstractLevelFactory. A game that registers its own before that keeps nothing of it: register
// yours after the first MainConfigurator instead.
#include "platform/core/Component.h"

namespace Template {

class MainConfigurator : public platform::Component {
  public:
    MainConfigurator();
};

}  // namespace Template
