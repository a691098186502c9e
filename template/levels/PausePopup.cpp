/*
 * Makes Next close the pause popup, provided the popup still exists at the click.
 */
#include "template/levels/PausePopup.h"

#include "platform/ui/Button.h"

namespace Template {

void PausePopup::BindNext(GameController&) {
    platform::Ref<PausePopup> self(this);
    Next->onClick.Subscribe([self] {
        if (self) self->ClosePanel();
    });
}

}  // namespace Template
