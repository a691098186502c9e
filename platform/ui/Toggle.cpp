/*
 * Keeps an on/off state and tells its group and listeners about changes. State changes from code
 * and clicks pass through Set, where the group's rules apply before the event is raised.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::isOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // The last member of a strict group stays on.
    if (!value && isOn_ && group_ && !group_->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : group_->toggles()) otherOn = otherOn || (t != this && t->isOn_);
        if (!otherOn) return;
    }
    if (value == isOn_) return;
    isOn_ = value;
    // isOn_ is already stored here, and the others go off before this toggle's event is raised.
    if (value && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::group(ToggleGroup* g) {
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // A toggle that joins while on switches the earlier members off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject()))
        isOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(this);
}

}  // namespace platform
