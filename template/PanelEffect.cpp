/*
 * Stores a panel effect's completion action, refusing an empty one both at construction and when
 * it is replaced later.
 */
#include "template/PanelEffect.h"

#include <utility>

#include "template/ArgumentNullException.h"

namespace Template {

PanelEffect::PanelEffect(Action complete) {
    OnComplete(std::move(complete));
}

void PanelEffect::OnComplete(Action value) {
    if (!value) throw ArgumentNullException("value");
    onComplete = std::move(value);
}

}  // namespace Template
