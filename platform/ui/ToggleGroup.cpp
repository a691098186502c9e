/*
 * Holds raw pointers to its members and turns the rest off when one reports itself on. Calls run
 * both ways: the group switches or releases members, and they read its flag and list or
 * unregister.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;  // members may go off here: one is on
    // Iterates over a copy, since a listener run by isOn may add or remove members.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on) t->isOn(false);
    allowSwitchOff = keep;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Without this, Toggle::Set would keep the last member on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->isOn(false);
    allowSwitchOff = keep;
}

ToggleGroup::~ToggleGroup() {
    // group(nullptr) can call UnregisterToggle and shrink toggles_ during the loop, hence the
    // copy.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->group(nullptr);
}

}  // namespace platform
