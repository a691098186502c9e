/*
 * Moves the current level on when the finish popup's next button is used.
 */
#include "template/levels/FinishPanel.h"

#include "platform/ui/Button.h"
#include "template/levels/ILevelModel.h"
#include "template/locator/SimpleIoC.h"
#include "template/navigation/GameController.h"

namespace Template {

void FinishPanel::Awake() {
    LevelPopup::Awake();
    UnClosedByBack = true;
}

void FinishPanel::GoNextLevel() {
    auto model = SimpleIoC::Instance().Resolve<ILevelModel>();
    // On the last level this asks for an index equal to the total, which the model ignores.
    model->SetNewCurrentLevel(model->CurrentLevel() + 1);
}

void FinishPanel::BindNext(GameController& controller) {
    platform::Ref<FinishPanel> self(this);
    // The callback holds a Ref and tests it, so it does nothing once the panel is gone.
    controller.AddNavigation(Next.get(), controller.NextScene(), false, [self] {
        if (self) self->GoNextLevel();
    });
}

}  // namespace Template
