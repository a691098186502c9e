#pragma once
#include <vector>

#include "remote/interstitial/AbstractInterstitialCyclesManager.h"

namespace GameDev::InterstitialManager {

// A schedule set in the scene, used as it stands.
class LocalInterstitialCyclesManager : public AbstractInterstitialCyclesManager {
  public:
    // The cycles list as set in the scene.
    std::vector<InterstitialCyclesData> GetInterstitialCycles() override {
        return interstitialCyclesData;
    }
    // The start list as set in the scene.
    std::vector<StartInterstitialData> GetStartInterstitialDatas() override {
        return startInterstitialData;
    }

    std::vector<InterstitialCyclesData> interstitialCyclesData;
    std::vector<StartInterstitialData> startInterstitialData;
};

}  // namespace GameDev::InterstitialManager
