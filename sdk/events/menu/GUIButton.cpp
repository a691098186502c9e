/*
 * Draws one menu button and, on a press, runs its action if set.
 */
#include "sdk/events/menu/GUIButton.h"

#include "platform/gui/GUI.h"

namespace RovaEvents {

void GUIButton::Draw(const platform::GUIStyle& style) const {
    if (platform::GUI::Button(rect, platform::GUIContent(text), style) && click) click();
}

}  // namespace RovaEvents
