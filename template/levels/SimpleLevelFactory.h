#pragma once
// Levels without transitions: the first of a list is available, every later one blocked.
#include "template/levels/AbstractLevelFactory.h"

namespace Template {

class SimpleLevelFactory : public AbstractLevelFactory {
  public:
    std::unique_ptr<ILevel> Create() override;
    void Reset() override;

    // Levels made since the last Reset, shared by every factory of the class.
    static inline int CountCreatedLevels = 0;
};

}  // namespace Template
