/*
 * Ties click listeners to a component's lifetime: Start subscribes and keeps the token, OnDestroy
 * gives it back.
 */
#include "remote/components/CrossHandlers.h"

#include "sdk/events/units/Ad.h"

namespace GameDev::Extensions {

void AbstractBottomCrossHandler::Start() {
    // The callback captures this, so the subscription must not outlive the component.
    token_ = RovaEvents::Ad::CrossClicked.Subscribe([this] { CrossButtonClicked(); });
}

void AbstractBottomCrossHandler::OnDestroy() {
    // Token 0 means not subscribed, as when the component is destroyed before Start; resetting it
    // makes a repeated call harmless.
    if (token_) RovaEvents::Ad::CrossClicked.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace GameDev::Extensions

namespace GameDev::OfferTemplates {

void CustomBottomCrossHandler::CrossButtonClicked() {
    if (onCrossClicked) onCrossClicked();
}

void CrossClickedOffer::Start() {
    token_ = RovaEvents::Ad::CrossClicked.Subscribe([this] {
        if (interstitialWindow) interstitialWindow->ActivateInterstitialWindow(true);
    });
}

void CrossClickedOffer::OnDestroy() {
    if (token_) RovaEvents::Ad::CrossClicked.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace GameDev::OfferTemplates
