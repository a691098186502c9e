/*
 * Each activation or deactivation of the component goes through ActivateBottomBanner, which shifts
 * the shared currentActivity into this instance's previousActivity before applying the new state.
 */
#include "remote/components/BottomBannerManager.h"

#include "platform/base/ClassState.h"
#include "sdk/events/units/Ad.h"

namespace GameDev::OfferTemplates {

[[maybe_unused]] const bool kBottomBannerManagerStateRegistered =
    platform::ClassState::Register("BottomBannerManager", &BottomBannerManager::Reset);

void BottomBannerManager::OnEnable() {
    ActivateBottomBanner(bottomBannerWhenActive == BottomBannerWhenActive::Show);
}

void BottomBannerManager::OnDisable() {
    ActivateBottomBanner(previousActivity);
}

// status is a copy, so passing previousActivity in swaps the two states. With the banner on, a
// hiding screen stores true and sets false; closing it stores false and sets true.
void BottomBannerManager::ActivateBottomBanner(bool status) {
    previousActivity = currentActivity;
    currentActivity = status;
    BannerVisible();
}

void BottomBannerManager::ReturnBottomBanner() {
    ActivateBottomBanner(previousActivity);
}

void BottomBannerManager::BannerVisible() {
    RovaEvents::Ad::Banner::SetBannerVisible(currentActivity);
    if (currentActivity) RovaEvents::Ad::EnableCross(false);
}

}  // namespace GameDev::OfferTemplates
