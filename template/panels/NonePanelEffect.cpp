/*
 * Played directly, it completes before Effect() returns, while its clone completes through a
 * tween.
 */
#include "template/panels/NonePanelEffect.h"

#include <utility>

#include "template/panels/MoveFromUp.h"

namespace Template {

NonePanelEffect::NonePanelEffect(Action complete) : PanelEffect(std::move(complete)) {}

void NonePanelEffect::Effect(platform::GameObject&) {
    // The copy stays valid even if the action replaces this effect.
    auto done = onComplete;
    done();
}

std::unique_ptr<PanelEffect> NonePanelEffect::Clone() const {
    return std::make_unique<MoveFromUp>(0.0f, onComplete);
}

}  // namespace Template
