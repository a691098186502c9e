#pragma once
// Where the interstitial manager takes its schedule from: a component on the manager's object.
// Both lists are ordered by session slot, so one version may appear several times.
#include <vector>

#include "platform/core/Component.h"
#include "remote/interstitial/InterstitialCyclesData.h"

namespace GameDev::InterstitialManager {

class AbstractInterstitialCyclesManager : public platform::Behaviour {
  public:
    // The cycle version of each session slot.
    virtual std::vector<InterstitialCyclesData> GetInterstitialCycles() = 0;
    // The start version of each session slot.
    virtual std::vector<StartInterstitialData> GetStartInterstitialDatas() = 0;
};

}  // namespace GameDev::InterstitialManager
