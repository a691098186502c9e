/*
 * Sends construction and later replacement through one check, so the effects can run onComplete
 * without testing it first.
 */
#include "template/panels/PanelEffect.h"

#include <utility>

#include "template/utils/ArgumentNullException.h"

namespace Template {

PanelEffect::PanelEffect(Action complete) {
    OnComplete(std::move(complete));
}

void PanelEffect::OnComplete(Action value) {
    if (!value) throw ArgumentNullException("value");
    onComplete = std::move(value);
}

}  // namespace Template
