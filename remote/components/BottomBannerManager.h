#pragma once
// Forces the ads banner on or off while its screen is open, and gives back the state it found
// when the screen closes, so screens opened one over another unwind in order.
#include "platform/core/Component.h"

namespace GameDev::OfferTemplates {

enum class BottomBannerWhenActive { Show = 0, Hide = 1 };

class BottomBannerManager : public platform::Behaviour {
  public:
    // The screen opens: the banner as bottomBannerWhenActive says.
    void OnEnable() override;
    // The screen closes: the banner as it was before.
    void OnDisable() override;

    // Remembers the current state, then sets the banner to status.
    void ActivateBottomBanner(bool status);
    // Back to the state remembered last.
    void ReturnBottomBanner();
    // Applies currentActivity to the banner (and enables the cross with it).
    virtual void BannerVisible();

    BottomBannerWhenActive bottomBannerWhenActive = BottomBannerWhenActive::Hide;
    bool previousActivity = true;
    // The banner's state as the managers last set it.
    static inline bool currentActivity = true;

    // Back to the start-up state (in-process tests).
    static void Reset() { currentActivity = true; }
};

}  // namespace GameDev::OfferTemplates
