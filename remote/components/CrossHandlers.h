#pragma once
// Components that answer a click on the cross button of the ads SDK's banner.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "remote/interstitial/InterstitialWindow.h"

namespace GameDev::Extensions {

// Base of the cross's listeners: listens from its start until it is destroyed.
class AbstractBottomCrossHandler : public platform::Component {
  public:
    // Starts listening to Ad::CrossClicked.
    void Start() override;
    // Stops listening.
    void OnDestroy() override;
    // Runs for every click of the cross.
    virtual void CrossButtonClicked() = 0;

  private:
    platform::EventToken token_ = 0;
};

}  // namespace GameDev::Extensions

namespace GameDev::OfferTemplates {

// Runs the action wired to it in the scene, if any.
class CustomBottomCrossHandler : public GameDev::Extensions::AbstractBottomCrossHandler {
  public:
    void CrossButtonClicked() override;
    std::function<void()> onCrossClicked;
};

// Opens its offer window on a click of the cross.
class CrossClickedOffer : public platform::Component {
  public:
    void Start() override;
    void OnDestroy() override;
    GameDev::InterstitialManager::InterstitialWindowPtr interstitialWindow;

  private:
    platform::EventToken token_ = 0;
};

}  // namespace GameDev::OfferTemplates
