#pragma once
// The game's face of the native plug-in's ad units: the banner, interstitials, rewarded videos
// and the banner's cross button. Commands and queries go straight to the bridge; the plug-in's
// answers reach the host as JSON messages and come out here as events. Anyone may subscribe at
// any time; an event nobody listens to is dropped.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace RovaEvents {

class Ad {
  public:
    // Asks the plug-in for the cross button; with lockRequired a click is delivered once until
    // UnlockCross. Before the host knows its object name the request waits for its set-up.
    static void EnableCross(bool lockRequired);
    // Lets the next click on the cross through again.
    static void UnlockCross();
    // The host's onCrossClicked: raises CrossClicked unless the lock holds the click back.
    static void OnCrossClicked();
    // Raises Unknown.
    static void OnAdUnknownEvent();

    // The host's onAdEvent: decodes an ad message {"bannerType", "event", "data"} and raises
    // the unit's event. A message that cannot be read is logged and counts as type "none".
    static void HandleAdEvent(const std::string& events);
    // Back to the start-up state: no subscribers on any unit's events, no cross requested or
    // locked (in-process tests).
    static void Reset();

    // A message for a unit type that has no handler.
    static inline platform::Event<> Unknown;
    static inline platform::Event<> CrossClicked;

    // A cross button was requested before the host knew its object name.
    static inline bool enableCrossRequired = false;
    // Clicks on the cross are delivered once until unlocked.
    static inline bool crossLockRequired = false;
    // A click was delivered and the lock is closed.
    static inline bool crossIsLocked = false;

    class Banner {
      public:
        static void SetBannerVisible(bool value);
        // The plug-in's banner width; its height when it reports no width.
        static int GetBannerWidth();
        // The plug-in's banner height; 0 when it reports none.
        static int GetBannerHeight();
    };

    class Interstitial {
      public:
        static void Show();
        static bool IsReady();
        static bool IsCommercialReady();
        // Asks the plug-in for this many seconds between interstitials; its answer.
        static bool setInterstitialDelay(int seconds);
        static int getCurrentInterstitialDelay();
        // Seconds since the last interstitial, as the plug-in counts them.
        static int TimeAfterInterstitial();

        static void OnReadyEvent();
        static void OnCommercialReady();
        static void OnImpressionEvent();
        static void OnClosedEvent();
        static void OnUnknownEvent();

        static inline platform::Event<> Ready;
        static inline platform::Event<> CommercialReady;
        // The interstitial is on screen.
        static inline platform::Event<> Impression;
        static inline platform::Event<> Closed;
        static inline platform::Event<> Unknown;
    };

    class RewardedVideo {
      public:
        static void Show();
        static bool IsReady();

        static void OnReadyEvent();
        static void OnImpressionEvent();
        static void OnSuccessEvent(std::int32_t reward);
        static void OnClosedEvent();
        static void OnUnknownEvent();

        static inline platform::Event<> Ready;
        static inline platform::Event<> Impression;
        // The video was watched to the end; the reward the plug-in names.
        static inline platform::Event<std::int32_t> Success;
        static inline platform::Event<> Closed;
        static inline platform::Event<> Unknown;
    };
};

}  // namespace RovaEvents
