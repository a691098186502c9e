#pragma once
// The pictures of the four level states, set in the scene in the order available, blocked,
// completed, golded. Making the first such component makes the states.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Template {

class LevelsGridOptions : public platform::Component {
  public:
    LevelsGridOptions();
    // When the object wakes: gives each state its picture. Fewer pictures than states throws
    // std::out_of_range.
    void Awake() override;

    std::vector<std::string> Sprites;
};

}  // namespace Template
