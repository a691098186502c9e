#pragma once
// The city's pause, made of the template's pieces: the scene's GameController (its back button
// is the pause button, so the back key pauses when no panel is open and otherwise closes the
// newest panel), the PausePopup on its own canvas over every screen, and the sound settings
// popup with the template's SoundPanel. The popup's buttons: Next is "Resume", Menu is "Quit"
// (the previous scene is the "Exit" pseudo-scene), and a "Sound" button opens the settings;
// there is no Replay (reloading the city mid-flight is not a thing the game offers).
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform
namespace Dron {
class ContentManager;
}
namespace Template {
class GameController;
class PausePopup;
class PopupPanel;
class SoundPanel;
}  // namespace Template

namespace content {

struct CityPause {
    platform::Button* pauseButton = nullptr;
    Template::GameController* controller = nullptr;
    Template::PausePopup* popup = nullptr;
    platform::Button* resume = nullptr;
    platform::Button* sound = nullptr;
    platform::Button* quit = nullptr;
    Template::PopupPanel* soundPopup = nullptr;
    Template::SoundPanel* soundPanel = nullptr;
};

// Builds the pause for the city whose manager is cm, with a "PauseButton" on the game screen
// (gameCanvas) as the controller's back button. While a popup is open nothing new pauses; while an
// ad, the consent dialog or an offer window has the screen the back key is theirs. Pausing in
// flight announces a modal window to the city, and resuming announces play again.
CityPause BuildCityPause(Dron::ContentManager* cm, platform::GameObject* gameCanvas);

}  // namespace content
