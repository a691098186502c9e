#pragma once
// Keeps its member toggles exclusive: turning one on turns the others off.
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Behaviour {
  public:
    // Whether clicking the one active toggle may turn it off, leaving none on.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every member but t off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    ~ToggleGroup() override;

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
