/*
 * Turns interstitial notifications into analytics: ad events become log calls on the bridge, and a
 * shown window's id becomes a shared word. Awake keeps a token for each subscription, and
 * OnDestroy hands them back so that the handlers do not outlive the component and log twice beside
 * a later one.
 */
#include "bonus/offers/OfferAnalytics.h"

#include "bonus/offers/AnaliticsBridge.h"
#include "bonus/offers/AnalyticsDictionaryExtensions.h"
#include "platform/core/GameObject.h"
#include "remote/interstitial/InterstitialEventManager.h"
#include "remote/interstitial/InterstitialWindow.h"
#include "sdk/events/units/Ad.h"

namespace GameDev::OfferTemplates {

namespace IM = GameDev::InterstitialManager;

void OfferAnalytics::Awake() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    impression_ = RovaEvents::Ad::Interstitial::Impression.Subscribe(
        [] { AnaliticsBridge::LogEvent("ads_show_fs"); });
    closed_ = RovaEvents::Ad::Interstitial::Closed.Subscribe(
        [] { AnaliticsBridge::LogEvent("ads_close_fs"); });
    window_ = IM::InterstitialEventManager::onActivateInterstitialWindow.Subscribe(
        [](IM::InterstitialWindow* window, bool status) {
            // Only an activation sets the word. Closing leaves it, so "name" still holds the last
            // shown window's id afterwards.
            if (status && window)
                AnalyticsDictionaryExtensions::SetAnalyticsWord("name", window->id);
        });
}

void OfferAnalytics::OnDestroy() {
    RovaEvents::Ad::Interstitial::Impression.Unsubscribe(impression_);
    RovaEvents::Ad::Interstitial::Closed.Unsubscribe(closed_);
    IM::InterstitialEventManager::onActivateInterstitialWindow.Unsubscribe(window_);
}

}  // namespace GameDev::OfferTemplates
