/*
 * Button clicks become requests to the static event hub, apart from TimeButton, which sets the
 * cooldown through its window data. The place button also picks its window once, in Awake, from
 * the stored configuration.
 */
#include "remote/interstitial/InterstitialButtons.h"

#include <optional>

#include "platform/json/JsonNode.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "remote/interstitial/InterstitialContainer.h"
#include "remote/interstitial/InterstitialEventManager.h"

namespace GameDev::InterstitialManager {

void InterstitialButton::OnButtonClicked() {
    if (interstitialWindow)
        InterstitialEventManager::ActivateInterstitialWindow(
            interstitialWindow.get(), interstitialAction == InterstitialAction::Open);
}

void InterstitialPlaceButton::Awake() {
    AbstractButtonView::Awake();
    // A document in use that does not parse assigns nothing: the scene's window stays.
    const std::optional<platform::JsonNode> document =
        platform::JsonNode::TryParse(GCCconfigsHandler::DocumentInUse());
    if (!document) return;
    const platform::JsonNode place =
        (*document)["offers"]["config"]["InterstitialPlaces"][interstitialPlaceId];
    // A missing place yields neither a string nor a number, so the scene's window stays; numeric
    // ids are accepted and looked up as text.
    if (!place.IsString() && !place.IsNumber()) return;
    // The container must have run its own Awake before this button does; otherwise the scene's
    // window is kept.
    if (!InterstitialContainer::Instance) return;
    const InterstitialDataPtr data = (*InterstitialContainer::Instance)[place.AsString()];
    if (data && data->interstitialWindow) interstitialWindow = data->interstitialWindow;
}

void InterstitialPlaceButton::OnButtonClicked() {
    InterstitialEventManager::ActivateInterstitialWindow(interstitialWindow.get(), true);
}

void ResetButton::OnButtonClicked() {
    InterstitialEventManager::ResetCycle();
}

void TimeButton::OnButtonClicked() {
    if (interstitialData) interstitialData->AddTime();
}

}  // namespace GameDev::InterstitialManager
