#pragma once
// A clickable element: a click (pointer press and release over it, or Press()) runs the click
// listeners in the order they were added, while the button is interactable.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Button : public Behaviour, public IPointerClickHandler {
  public:
    // The click listeners, in added order.
    Event<> onClick;
    bool interactable = true;

    // True when a click would be taken now: interactable, active, enabled, and no group above
    // it refusing interaction.
    bool IsInteractable() const;
    // Clicks the button as the pointer would; false (and nothing runs) when it is not interactable.
    bool Press();
    void OnPointerClick(const PointerEventData& e) override;

    // Raised for every accepted click of any button, before its listeners (input recording).
    static Event<Button&>& anyClicked();
};

}  // namespace platform
