#pragma once
// Makes the levels of the list; a game may register its own in the locator.
#include <memory>

#include "template/levels/ILevel.h"

namespace Template {

class AbstractLevelFactory {
  public:
    virtual ~AbstractLevelFactory() = default;
    // A new level.
    virtual std::unique_ptr<ILevel> Create() = 0;
    // Starts the count of a new list.
    virtual void Reset() = 0;
};

}  // namespace Template
