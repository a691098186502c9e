#pragma once
// The data assets of offer windows: a window (an id and the template its instances are copied
// from) and the schedule entry that names it with its cooldown interval.
#include <memory>
#include <string>

#include "platform/core/Prefab.h"

namespace GameDev::InterstitialManager {

class InterstitialWindow {
  public:
    InterstitialWindow() = default;
    InterstitialWindow(std::string id, platform::Prefab windowTemplate)
        : id(std::move(id)), windowTemplate(std::move(windowTemplate)) {}

    // Asks the hub to show (true) or close (false) this window.
    void ActivateInterstitialWindow(bool status);

    std::string id;
    // What the window controller copies to make an instance.
    platform::Prefab windowTemplate;
};

class InterstitialData {
  public:
    InterstitialData() = default;
    InterstitialData(std::string id, int interval, std::shared_ptr<InterstitialWindow> window)
        : id(std::move(id)), interval(interval), interstitialWindow(std::move(window)) {}

    // Sets the cooldown to this entry's interval.
    void AddTime() const;

    std::string id;
    // Seconds of cooldown that AddTime sets.
    int interval = 60;
    std::shared_ptr<InterstitialWindow> interstitialWindow;
};

using InterstitialWindowPtr = std::shared_ptr<InterstitialWindow>;
using InterstitialDataPtr = std::shared_ptr<InterstitialData>;

}  // namespace GameDev::InterstitialManager
