/*
 * Maps text keys to prototype effects and hands out clones of them. Lookup, copying and
 * replacement all go through the one static map behind panelEffects(), so a replaced registry is
 * what the next lookup sees.
 */
#include "template/panels/EditorUtils.h"

#include <stdexcept>
#include <utility>

#include "template/panels/FadeFromAlpha.h"
#include "template/panels/FadeToAlpha.h"
#include "template/panels/MoveFromUp.h"
#include "template/panels/MoveToUp.h"
#include "template/panels/NonePanelEffect.h"

namespace Template {

EditorUtils::EffectMap& EditorUtils::panelEffects() {
    static EffectMap map = [] {
        // PanelEffect rejects an empty action, so the prototypes carry one that does nothing; a
        // caller sets its own on the clone it receives.
        const PanelEffect::Action nothing = [] {};
        EffectMap m;
        m["None"] = std::make_shared<NonePanelEffect>(nothing);
        // The key is plain text matched character for character and is not parsed; the duration
        // comes from the constructor argument.
        m["MoveFromUp(0.5f, () => { })"] = std::make_shared<MoveFromUp>(0.5f, nothing);
        m["MoveToUp(0.5f, () => { })"] = std::make_shared<MoveToUp>(0.5f, nothing);
        m["FadeFromAlpha(0.5f, () => { })"] = std::make_shared<FadeFromAlpha>(0.5f, nothing);
        m["FadeToAlpha(0.5f, () => { })"] = std::make_shared<FadeToAlpha>(0.5f, nothing);
        return m;
    }();
    return map;
}

EditorUtils::EffectMap EditorUtils::PanelEffects() {
    return panelEffects();
}

void EditorUtils::PanelEffects(EffectMap value) {
    panelEffects() = std::move(value);
}

std::unique_ptr<PanelEffect> EditorUtils::GetPanelEffectByKey(const std::string& index) {
    auto& map = panelEffects();
    // find() rather than operator[], which would insert a null entry for an unknown key and make
    // the next lookup succeed.
    auto it = map.find(index);
    if (it == map.end())
        throw std::out_of_range("The panel effect key \"" + index + "\" is not in the registry");
    // A registry replaced by a caller may hold an empty slot; it reads as no effect.
    return it->second ? it->second->Clone() : nullptr;
}

}  // namespace Template
