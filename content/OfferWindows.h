#pragma once
// The game's offer windows and the object that schedules them: the window templates (a welcome
// at the start of a session, a fresh coat of paint, a look at the garage), their data with ids
// and intervals, the scheduler fed by the remote configuration, and the screen they are shown
// on. Built once in the start scene and kept for the whole run; the city's marks ask for
// windows at its natural moments (the first frame, after a delivery, on leaving the garage).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform
namespace Dron {
class ContentManager;
}
namespace GameDev::InterstitialManager {
class InterstitialWindowController;
}

namespace content {

class InputPlayer;
class InputRecorder;

// Ids of the shipped windows, as the configuration document names them.
inline constexpr const char* WINDOW_WELCOME = "welcome";
inline constexpr const char* WINDOW_COLOR_OFFER = "color_offer";
inline constexpr const char* WINDOW_GARAGE_TIP = "garage_tip";
// Place of the game screen's offer button, as "InterstitialPlaces" names it.
inline constexpr const char* PLACE_HUD_OFFER = "hud_offer";
// Positions of the marks' keys in the shipped MarkData asset.
enum class OfferMark { CityStart = 0, AfterDelivery = 1, LeaveGarage = 2 };
// The analytics events of a window's opening and closing (data: "name", and "choice", the
// button that closed it).
inline constexpr const char* OFFER_OPEN_EVENT = "offer_window_open";
inline constexpr const char* OFFER_CLOSE_EVENT = "offer_window_close";
// Name of each window's button that closes it (the autopilot and the Return key use it).
inline constexpr const char* OFFER_CLOSE_BUTTON = "CloseButton";

// The screen the windows are shown on, on the object kept across scene loads.
class OfferScreen : public platform::Component {
  public:
    // The live screen, or null before the start scene made it.
    static inline platform::Ref<OfferScreen> Instance;
    // True while an offer window is on screen, and for the rest of the frame in which Return
    // closed one (the key is spent: nothing below it answers the same press).
    static bool Showing();

    // The open window's instance, or null.
    platform::GameObject* OpenWindow() const;
    // The open window's close button, or null.
    platform::Button* OpenCloseButton() const;

    // Becomes the instance.
    void Awake() override;
    // Return closes the open window, as its close button would, unless an ad or the consent
    // dialog covers it.
    void Update() override;

    platform::Ref<GameDev::InterstitialManager::InterstitialWindowController> controller;
    // The city's manager while a city is up: the garage buttons of the windows open it.
    platform::Ref<Dron::ContentManager> city;

  private:
    // The frame in which Return last closed a window.
    std::int64_t returnFrame_ = -1;
};

// What the start hands the scheduler and takes from it for a recording.
struct OffersOptions {
    // Gets the session and the configuration document once the scheduler has them.
    InputRecorder* recorder = nullptr;
    // Gives the session and the document of the recorded run instead of asking the service.
    const InputPlayer* player = nullptr;
};

// Builds the scheduler (its first start runs the configuration pass, which may block for the
// service's time-out) and the window screen, both kept across scene loads. The root object.
platform::GameObject* BuildOffers(const OffersOptions& options);

}  // namespace content
