#pragma once
// The buttons of offer windows and of the screens that open them.
#include <string>

#include "remote/interstitial/InterstitialWindow.h"
#include "template/utils/AbstractButtonView.h"

namespace GameDev::InterstitialManager {

enum class InterstitialAction { Open = 0, Close = 1 };

// Opens or closes its window.
class InterstitialButton : public Extensions::AbstractButtonView {
  public:
    // Asks the hub to show (Open) or close (Close) the window, when one is set.
    void OnButtonClicked() override;

    InterstitialWindowPtr interstitialWindow;
    InterstitialAction interstitialAction = InterstitialAction::Open;
};

// Opens the window the remote configuration assigns to its place, else the one set in the scene.
class InterstitialPlaceButton : public Extensions::AbstractButtonView {
  public:
    // When the object is created: takes the place's window from the stored configuration
    // ("offers" / "config" / "InterstitialPlaces" / interstitialPlaceId) through the container.
    void Awake() override;
    // Asks the hub to show the window.
    void OnButtonClicked() override;

    std::string interstitialPlaceId;
    InterstitialWindowPtr interstitialWindow;
};

// Starts the current cycle again.
class ResetButton : public Extensions::AbstractButtonView {
  public:
    // Asks the hub to restart the cycle.
    void OnButtonClicked() override;
};

// Sets the cooldown to its data's interval.
class TimeButton : public Extensions::AbstractButtonView {
  public:
    // The cooldown ends interstitialData's interval from now (nothing without data).
    void OnButtonClicked() override;

    InterstitialDataPtr interstitialData;
};

}  // namespace GameDev::InterstitialManager
