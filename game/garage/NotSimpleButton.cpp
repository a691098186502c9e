/*
 * Spreads the presses of one button over a list of virtual buttons that OnEnable rebuilds from
 * playerbutton and registers by name.
 */
#include "game/garage/NotSimpleButton.h"

namespace Dron {

void NotSimpleButton::OnEnable() {
    _virtualButton.clear();
    for (const PlayerButton& entry : playerbutton) {
        _virtualButton.emplace_back(entry.ButtonKey);
        platform::InputManager::RegisterButton(entry.ButtonKey);
    }
}

void NotSimpleButton::OnDisable() {
    // Uses the names stored at registration, so edits to playerbutton since then do not matter.
    for (const platform::VirtualButton& b : _virtualButton)
        platform::InputManager::UnregisterButton(b.name());
    _virtualButton.clear();
}

void NotSimpleButton::OnPointerDown(const platform::PointerEventData&) {
    // With no entries there is nothing to press.
    if (_virtualButton.empty()) return;
    // With three entries and a start at 0, presses go to 1, 2, 0.
    if (++CurrentButtonName >= static_cast<int>(_virtualButton.size())) CurrentButtonName = 0;
    _virtualButton[static_cast<std::size_t>(CurrentButtonName)].Press();
}

void NotSimpleButton::OnPointerUp(const platform::PointerEventData&) {
    // OnDisable may have emptied the list between press and release.
    if (CurrentButtonName < 0 || CurrentButtonName >= static_cast<int>(_virtualButton.size()))
        return;
    _virtualButton[static_cast<std::size_t>(CurrentButtonName)].Release();
}

int NotSimpleButton::Combo() {
    testrand = testrand == 0 ? 1 : 0;
    return testrand;
}

}  // namespace Dron
