#pragma once
// The schedule versions the remote configuration (or the scene) offers: a cycle of windows
// walked in a ring, and the one window shown at the first request of a launch.
#include <vector>

#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::InterstitialManager {

class InterstitialCyclesData {
  public:
    // Which cycle version this is (its position in the configuration's "Cycles").
    int NumberOfVersion = 0;
    // The windows of the cycle, in showing order.
    std::vector<InterstitialDataPtr> interstitialData;
};

class StartInterstitialData {
  public:
    // Which start version this is (its position in the configuration's "StartInterstitial").
    int NumberOfVersion = 0;
    // The window shown first in a launch; none shows nothing and arms the cooldown.
    InterstitialDataPtr interstitialData;
};

}  // namespace GameDev::InterstitialManager
