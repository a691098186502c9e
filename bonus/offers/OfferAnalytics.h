#pragma once
// Kept across scene loads: logs "ads_show_fs" and "ads_close_fs" as the ads SDK's interstitial
// is shown and closed, and sets the analytics word "name" to each offer window shown.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace GameDev::OfferTemplates {

class OfferAnalytics : public platform::Component {
  public:
    // Survives scene loads and starts listening.
    void Awake() override;
    // Stops listening.
    void OnDestroy() override;

  private:
    platform::EventToken impression_ = 0;
    platform::EventToken closed_ = 0;
    platform::EventToken window_ = 0;
};

}  // namespace GameDev::OfferTemplates
