/*
 * Draws a button and runs its click if one is set; without TALLIVO_WITH_GUI, Draw does nothing.
 */
#include "sdk/analytics/menu/GUIButton.h"

#if TALLIVO_WITH_GUI
#include "platform/gui/GUI.h"
#endif

namespace Tallivo::UI {

void GUIButton::Draw() const {
#if TALLIVO_WITH_GUI
    if (platform::GUI::Button(rect, platform::GUIContent(text)) && click) click();
#endif
}

}  // namespace Tallivo::UI
