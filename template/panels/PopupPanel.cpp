/*
 * Ties a panel's opening and closing to its buttons, its effects and game time. Navigation()
 * installs the effects, CustomOpen() and CustomClose() play them, and their completions do what
 * must wait for the end, such as hiding the object. Time scale is handled outside the effects and
 * changes without waiting for them.
 */
#include "template/panels/PopupPanel.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "template/panels/EditorUtils.h"
#include "template/panels/MoveFromUp.h"
#include "template/panels/MoveToUp.h"
#include "template/utils/ArgumentNullException.h"

namespace Template {

void PopupPanel::Navigation() {
    if (HasBackButton && !Back) throw ArgumentNullException("Back");
    // Handlers hold the panel weakly: a button may outlive it.
    platform::Ref<PopupPanel> self(this);
    if (HasFade && !Fade) throw ArgumentNullException("Fade");
    if (HasFade)
        Fade->onClick.Subscribe([self] {
            if (self) self->ClosePanel();
        });
    if (HasBackButton)
        Back->onClick.Subscribe([self] {
            if (self) self->ClosePanel();
        });
    appear = std::make_unique<MoveFromUp>(0.5f, [] {});
    disAppear = std::make_unique<MoveToUp>(0.5f, [self] {
        if (self) self->Deactivate();
    });
    if (HasAppearEffect) ChangePanelEffects();
}

void PopupPanel::ChangePanelEffects() {
    platform::Ref<PopupPanel> self(this);
    // The registry returns a clone, so setting a completion here leaves other popups with the same
    // key unaffected.
    appear = EditorUtils::GetPanelEffectByKey(appearIndex);
    if (appear)
        appear->OnComplete([self] {
            if (self) self->OnOpenPanel.Invoke();
        });
    disAppear = EditorUtils::GetPanelEffectByKey(disappearIndex);
    if (disAppear)
        disAppear->OnComplete([self] {
            if (self) self->OnClosePanel.Invoke();
        });
}

void PopupPanel::CustomOpen() {
    // Activation comes first: if it wakes the object, Navigation() has installed the effects by
    // the time they are tested below.
    Activate();
    if (appear && InnerPanel) appear->Effect(*InnerPanel);
    // Saving at each opening lets popups nest when closed newest first: A saves 1 and sets 0, B
    // saves 0; closing B restores 0, closing A restores 1.
    Oldtimescale = platform::Time::timeScale();
    if (IsTimeScaleZero) platform::Time::timeScale(0.0f);
}

void PopupPanel::CustomClose() {
    if (disAppear && InnerPanel)
        disAppear->Effect(*InnerPanel);
    else
        Deactivate();
    platform::Time::timeScale(Oldtimescale);
}

void PopupPanel::ClosePanelFast() {
    // With disAppear taken away, CustomClose() goes to its else branch and hides the object at
    // once. The effect is then put back for the next closing.
    auto effect = std::move(disAppear);
    ClosePanel();
    disAppear = std::move(effect);
    if (disAppear && disAppear->OnComplete()) {
        auto done = disAppear->OnComplete();
        done();
    }
}

}  // namespace Template
