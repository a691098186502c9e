#pragma once
// The schedule versions the remote configuration (or the scene) offers: a cycle of windows
// walked in a ring, and the one window shown at the first request of a launch.
#include <memory>
#include <utility>
#include <vector>

#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

class InterstitialCyclesData {
  public:
    InterstitialCyclesData() = default;
    InterstitialCyclesData(int numberOfVersion, std::vector<InterstitialDataPtr> windows)
        : NumberOfVersion(numberOfVersion),
          windows_(std::make_shared<const std::vector<InterstitialDataPtr>>(std::move(windows))) {}

    // The windows of the cycle, in showing order.
    const std::vector<InterstitialDataPtr>& interstitialData() const {
        static const std::vector<InterstitialDataPtr> none;
        return windows_ ? *windows_ : none;
    }

    // Which cycle version this is (its position in the configuration's "Cycles").
    int NumberOfVersion = 0;

  private:
    // Shared by every copy: the schedule lists a version once per session slot that names
    // it, and copying a long cycle into each slot would cost slots x windows.
    std::shared_ptr<const std::vector<InterstitialDataPtr>> windows_;
};

class StartInterstitialData {
  public:
    // Which start version this is (its position in the configuration's "StartInterstitial").
    int NumberOfVersion = 0;
    // The window shown first in a launch; none shows nothing and arms the cooldown.
    InterstitialDataPtr interstitialData;
};

}  // namespace GameDev::InterstitialManager
