/*
 * Finds window data by id in a list set on one shared instance, which the first container to wake
 * becomes.
 */
#include "remote/interstitial/InterstitialContainer.h"

#include "platform/base/ClassState.h"
#include "sdk/core/SingleInstance.h"

namespace GameDev::InterstitialManager {

InterstitialDataPtr InterstitialContainer::operator[](const std::string& id) const {
    // A linear search that skips empty list entries; with duplicate ids the earlier entry wins.
    for (const InterstitialDataPtr& data : interstitialDatas)
        if (data && data->id == id) return data;
    return nullptr;
}

void InterstitialContainer::Awake() {
    RovaUtils::KeepFirstInstance(this, Instance);
}

void InterstitialContainer::Reset() {
    Instance.reset();
}
[[maybe_unused]] const bool kInterstitialContainerStateRegistered =
    platform::ClassState::Register("InterstitialContainer", &InterstitialContainer::Reset);

}  // namespace GameDev::InterstitialManager
