#pragma once
// A scene component that buttons bind to: pressing one shows an interstitial advertisement.
#include "platform/core/Component.h"

namespace Template {

class AdConfigurator : public platform::Behaviour {
  public:
    // Traces "show ad" at ImportantEvent, then asks the ads SDK to show an interstitial.
    static void ShowAdStatic();
    // What a scene's button calls; the same as ShowAdStatic.
    void ShowAd();
};

}  // namespace Template
