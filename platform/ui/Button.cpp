/*
 * A pointer click and a direct Press() share one path, so both pass the same interactability check
 * before any listener runs.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    // The check above is not repeated, so a listener here that disables the button does not stop
    // onClick.
    anyClicked().Invoke(*this);
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

Event<Button&>& Button::anyClicked() {
    static Event<Button&> event;
    return event;
}

}  // namespace platform
