#pragma once
// A panel that pops up over the screen: it may stop game time while it is open, closes on its
// back button and on a tap on its dimmed background, and animates its inner content in and out.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "template/panels/DefaultPanel.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace Template {

class PopupPanel : public DefaultPanel {
  public:
    // Installs the effects named by appearIndex and disappearIndex; their completions run
    // OnOpenPanel and OnClosePanel. Nothing then hides the object after closing unless
    // OnClosePanel does. An unknown key throws std::out_of_range.
    void ChangePanelEffects();
    // Closes at once, without the closing effect, and still runs that effect's completion.
    void ClosePanelFast();

    // While open, game time is stopped.
    bool IsTimeScaleZero = true;
    // Back must be set; a click on it closes the panel.
    bool HasBackButton = true;
    platform::Ref<platform::Button> Back;
    // Fade must be set; a tap on the dimmed background closes the panel.
    bool HasFade = true;
    platform::Ref<platform::Button> Fade;
    // The content that the effects move or fade.
    platform::Ref<platform::GameObject> InnerPanel;
    // Registry keys of the opening and closing effects (EditorUtils).
    std::string appearIndex = "None";
    std::string disappearIndex = "None";
    // Use the two keys above instead of the built-in move in and move out.
    bool HasAppearEffect = false;
    // Run when the opening or closing effect ends (only with HasAppearEffect).
    platform::Event<> OnOpenPanel;
    platform::Event<> OnClosePanel;
    // Game time scale saved at opening and restored at closing.
    float Oldtimescale = 1.0f;

  protected:
    // Checks Back and Fade, wires them to ClosePanel(), and installs the effects: by default
    // moving in from above and out upwards (which then hides the object).
    void Navigation() override;
    // Shows the object, plays the opening effect on InnerPanel, saves the time scale and stops
    // game time when IsTimeScaleZero.
    void CustomOpen() override;
    // Plays the closing effect on InnerPanel (whose completion hides the object), or hides the
    // object at once without one; restores the saved time scale.
    void CustomClose() override;
};

}  // namespace Template
